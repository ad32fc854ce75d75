// The texts of the required-test lines, in the order in which a result lists them, and the
// format of the result text: every line is preceded by a carriage return and line feed. Each line
// is Dutch; the interface shows it in the user's language under the context kLineContext.
#pragma once

#include "assessment/translatable.h"

#include <cstddef>
#include <string_view>

namespace preop {

inline constexpr const char* kLineContext = "Onderzoeken";

inline constexpr std::string_view kLineEkg = QT_TRANSLATE_NOOP("Onderzoeken", "- neem EKG");
inline constexpr std::string_view kLineNierfunctieKEkg =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem nierfunctie, K+ en EKG");
inline constexpr std::string_view kLineNierfunctieK =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem nierfunctie en K+");
inline constexpr std::string_view kLineGlycemie =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem glycemie");
inline constexpr std::string_view kLineRxTx = QT_TRANSLATE_NOOP("Onderzoeken", "- neem RxTx");
inline constexpr std::string_view kLineBBlokkers =
    QT_TRANSLATE_NOOP("Onderzoeken", "- B-blokkers, zo geen CI");
inline constexpr std::string_view kLineBBlokkersUitgebreid = QT_TRANSLATE_NOOP(
    "Onderzoeken", "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht");
inline constexpr std::string_view kLineEchoCor =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem Echo cor");
inline constexpr std::string_view kLineLongfunctie =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem longfunctie");
inline constexpr std::string_view kLineCofo = QT_TRANSLATE_NOOP("Onderzoeken", "- neem Cofo");
inline constexpr std::string_view kLineHemostase =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem hemostase");
inline constexpr std::string_view kLineEventueelHemostase =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem eventueel hemostase (individuele indicatiestelling)");
inline constexpr std::string_view kLineUrinesediment =
    QT_TRANSLATE_NOOP("Onderzoeken", "- neem urinesediment");
inline constexpr std::string_view kLineGeenOnderzoeken =
    QT_TRANSLATE_NOOP("Onderzoeken", "geen vereiste onderzoeken");

inline constexpr std::string_view kLineBreak = "\r\n";

// Each line with the code that names it where the result leaves the program in coded form: in the
// order of a result, and never reused for another line.
struct LineCode {
    std::string_view line;
    const char* code;
};
inline constexpr LineCode kLineCodes[] = {
    {kLineEkg, "ekg"},
    {kLineNierfunctieKEkg, "nierfunctie_k_ekg"},
    {kLineNierfunctieK, "nierfunctie_k"},
    {kLineGlycemie, "glycemie"},
    {kLineRxTx, "rxtx"},
    {kLineBBlokkers, "b_blokkers"},
    {kLineBBlokkersUitgebreid, "b_blokkers_uitgebreid"},
    {kLineEchoCor, "echo_cor"},
    {kLineLongfunctie, "longfunctie"},
    {kLineCofo, "cofo"},
    {kLineHemostase, "hemostase"},
    {kLineEventueelHemostase, "eventueel_hemostase"},
    {kLineUrinesediment, "urinesediment"},
    {kLineGeenOnderzoeken, "geen"},
};

// The code of a line of the result (without its CR LF); null for any other text.
constexpr const char* LineCodeOf(std::string_view line)
{
    for (const LineCode& entry : kLineCodes)
        if (entry.line == line)
            return entry.code;
    return nullptr;
}

// No result is longer than all the lines together, each with its line break.
inline constexpr std::size_t kMaxResultTextSize = [] {
    std::size_t size = 0;
    for (const LineCode& entry : kLineCodes)
        size += kLineBreak.size() + entry.line.size();
    return size;
}();

} // namespace preop
