// The mark that lets the translation tools find a Dutch text of the core: the text itself. The core
// uses no Qt; where Qt is included first its definition, the same expansion, stands.
#pragma once

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
