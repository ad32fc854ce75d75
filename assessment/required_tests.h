// The texts of the required-test lines, in the order in which a result lists them, and the
// format of the result text: every line is preceded by a carriage return and line feed.
#pragma once

#include <cstddef>
#include <string_view>

namespace preop {

inline constexpr std::string_view kLineEkg = "- neem EKG";
inline constexpr std::string_view kLineNierfunctieKEkg = "- neem nierfunctie, K+ en EKG";
inline constexpr std::string_view kLineNierfunctieK = "- neem nierfunctie en K+";
inline constexpr std::string_view kLineGlycemie = "- neem glycemie";
inline constexpr std::string_view kLineRxTx = "- neem RxTx";
inline constexpr std::string_view kLineBBlokkers = "- B-blokkers, zo geen CI";
inline constexpr std::string_view kLineBBlokkersUitgebreid =
    "- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht";
inline constexpr std::string_view kLineEchoCor = "- neem Echo cor";
inline constexpr std::string_view kLineLongfunctie = "- neem longfunctie";
inline constexpr std::string_view kLineCofo = "- neem Cofo";
inline constexpr std::string_view kLineHemostase = "- neem hemostase";
inline constexpr std::string_view kLineEventueelHemostase =
    "- neem eventueel hemostase (individuele indicatiestelling)";
inline constexpr std::string_view kLineUrinesediment = "- neem urinesediment";
inline constexpr std::string_view kLineGeenOnderzoeken = "geen vereiste onderzoeken";

inline constexpr std::string_view kLineBreak = "\r\n";

// No result is longer than all the lines together, each with its line break.
inline constexpr std::size_t kMaxResultTextSize = [] {
    std::size_t size = 0;
    for (const std::string_view line :
         {kLineEkg, kLineNierfunctieKEkg, kLineNierfunctieK, kLineGlycemie, kLineRxTx,
          kLineBBlokkers, kLineBBlokkersUitgebreid, kLineEchoCor, kLineLongfunctie, kLineCofo,
          kLineHemostase, kLineEventueelHemostase, kLineUrinesediment, kLineGeenOnderzoeken})
        size += kLineBreak.size() + line.size();
    return size;
}();

} // namespace preop
