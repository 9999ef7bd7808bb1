// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPalette>

namespace brimlet {

// Secondary text (dates, sources, hints, captions): the window text colour mixed halfway
// into the window colour, so it stays dimmer than the primary text in every style and
// colour scheme. Styles fill PlaceholderText unevenly (some dark ones brighter than the
// text itself), so it is not used for this.
inline QColor secondaryTextColor(const QPalette& palette, QPalette::ColorGroup group = QPalette::Active)
{
    const QColor text = palette.color(group, QPalette::WindowText);
    const QColor window = palette.color(group, QPalette::Window);
    constexpr float share = 0.56f; // of the text colour
    return QColor::fromRgbF(text.redF() * share + window.redF() * (1 - share),
                            text.greenF() * share + window.greenF() * (1 - share),
                            text.blueF() * share + window.blueF() * (1 - share));
}

// The palette with its text roles set to the secondary colour, for secondary labels.
inline QPalette secondaryTextPalette(QPalette palette)
{
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor secondary = secondaryTextColor(palette, group);
        palette.setColor(group, QPalette::WindowText, secondary);
        palette.setColor(group, QPalette::ButtonText, secondary);
        palette.setColor(group, QPalette::Text, secondary);
    }
    return palette;
}

} // namespace brimlet
