#pragma once

namespace vantrel::ui {

// Sizes on forms and grids are given in twips, 1/1440 of an inch. These convert them at
// a given resolution in dots per inch, rounding to the nearest whole pixel or twip.
inline constexpr int TwipsPerInch = 1440;

constexpr int twipsToPixels(int twips, double dotsPerInch)
{
    const double pixels = twips * dotsPerInch / TwipsPerInch;
    return int(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

constexpr int pixelsToTwips(int pixels, double dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 0;
    const double twips = pixels * TwipsPerInch / dotsPerInch;
    return int(twips < 0 ? twips - 0.5 : twips + 0.5);
}

} // namespace vantrel::ui
