// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace brimlet {

// The texts of the visible labels and buttons under root that do not fit their widget,
// whether cut at its side or, for a label that wraps, at its bottom; each with its width
// and the room it needs.
inline QStringList cutTexts(const QWidget& root)
{
    QStringList cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&root) || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->sizeHint().width() <= label->width();
        if (!fits || room.isEmpty())
            cut.append(QStringLiteral("%1 (%2 of %3 px)")
                           .arg(label->text())
                           .arg(label->width())
                           .arg(label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().width()));
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&root) && !button->text().isEmpty() && button->sizeHint().width() > button->width())
            cut.append(QStringLiteral("%1 (%2 of %3 px)")
                           .arg(button->text())
                           .arg(button->width())
                           .arg(button->sizeHint().width()));
    }
    return cut;
}

} // namespace brimlet
