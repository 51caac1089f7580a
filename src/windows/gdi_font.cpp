/*
 * Builds a regular or bold GDI font for form text at a given DPI; at 96 dpi MulDiv gives 11, so
 * lfHeight is -11, a negative value meaning character height in pixels.
 */
#include "windows/gdi_font.h"

#include "windows/com_failure.h"

namespace rss::win {

UniqueFont CreateFormFont(int dpi, FontWeight weight) {
    LOGFONTW font{};
    // 8.25 pt = 825/100 of 1/72 inch.
    font.lfHeight = -MulDiv(825, dpi, 7200);
    font.lfWeight = weight == FontWeight::kBold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    lstrcpynW(font.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    UniqueFont created(CreateFontIndirectW(&font));
    if (!created) {
        throw LastWin32Failure();
    }
    return created;
}

}  // namespace rss::win
