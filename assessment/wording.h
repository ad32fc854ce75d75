// How the core words what it tells the reader (the lines, the reasons, the answers entered): in
// the Dutch it is written in, or in the translation a caller supplies for each Dutch text. The
// words around the answers' captions are patterns with %1, %2, ... for what they name, so that a
// translation may put them in another order ("%1 heelkunde", "chirurgie %1").
#pragma once

#include "assessment/translatable.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace preop {

// A translation of a Dutch text of the core marked in context; the core itself uses no Qt.
using Translate = std::string (*)(const char* context, const char* dutch);

class Wording {
public:
    Wording() = default; // Dutch
    explicit Wording(Translate translate) : m_translate(translate) {}

    std::string operator()(const char* context, const char* dutch) const
    {
        return m_translate ? m_translate(context, dutch) : std::string(dutch);
    }

private:
    Translate m_translate = nullptr;
};

// The pattern with %1 to %9 replaced by the texts given, each once and in any order.
inline std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    std::string text;
    text.reserve(pattern.size() + 64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t arg = i + 1 < pattern.size() ? std::size_t(pattern[i + 1] - '1') : 9;
        if (pattern[i] == '%' && arg < args.size()) {
            text += *(args.begin() + arg);
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace preop
