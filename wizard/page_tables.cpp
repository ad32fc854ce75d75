// Where each option question's controls sit and what they are called; the texts and codes
// are the question catalogue's.
#include "wizard/page_tables.h"

namespace preop {

const OptionPageTable& leeftijdTable()
{
    static const OptionPageTable table{
        u"FrmLeeftijd",       u"OptLeeftijd",
        catalogue::kLeeftijd, {{1080, 855}, {1710, 975}, {2340, 975}, {2970, 975}, {3600, 855}},
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& heelkundeTable()
{
    static const OptionPageTable table{
        u"FrmHeelkunde",
        u"OptHeelkunde",
        catalogue::kHeelkunde,
        // The last option is wider than its Dutch caption needs: its French one needs the room.
        {{1080, 1935}, {1710, 1215}, {2340, 1575}, {2970, 1215}, {3600, 3375}},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& asaTable()
{
    static const OptionPageTable table{
        u"FrmAsa",         u"OptAsa",
        catalogue::kAsa,   {{1080, 975}, {1710, 975}, {2340, 975}, {2970, 975}},
        ExtraButton::Info,
    };
    return table;
}

const OptionPageTable& obeesTable()
{
    static const OptionPageTable table{
        u"FrmObees",
        u"OptObees",
        catalogue::kObees,
        {{1080, 975}, {1710, 855}},
        ExtraButton::Calculator,
    };
    return table;
}

const OptionPageTable& anemieTable()
{
    static const OptionPageTable table{
        u"FrmAnemie",      u"OptAnemie", catalogue::kAnemie, {{1080, 975}, {1710, 855}},
        ExtraButton::None,
    };
    return table;
}

const OptionPageTable& anesthesieTable()
{
    static const OptionPageTable table{
        u"FrmAnesthesie",
        u"OptAnesthesie",
        catalogue::kAnesthesie,
        // The last option is wider than its Dutch caption needs: its French one needs the room.
        {{1080, 1455}, {1710, 1575}, {2340, 1815}},
        ExtraButton::None,
    };
    return table;
}

} // namespace preop
