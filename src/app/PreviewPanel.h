// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "model/ClipPreviews.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

namespace brimlet {

class BrimletModel;

class ClipPreviewView;
class RoundedBackground;

// The click-through panel beside the history panel that shows one clip's preview. It never
// takes the keyboard or the pointer: clicks reach whatever lies below, and the history
// panel stays the active window. Created once and kept; its content is built again only
// when it is asked for another clip.
class PreviewPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr int horizontalGap = 8;
    static constexpr int verticalGap = 8;
    static constexpr int pointerLift = 18;
    static constexpr int screenInset = 6;
    static constexpr int cornerRadius = 19;

    explicit PreviewPanel(QWidget* parent = nullptr);
    ~PreviewPanel() override;

    // Where a preview of the size goes beside the history frame, in Qt's global
    // coordinates (y down): right of the panel, else left of it (right to left: left, else
    // right), else below it, else above it, its edge with the panel's leading one; the top
    // level with the pointer lifted by 18 when there is one, else with the panel's top;
    // always inside the available area inset by 6.
    static QRect placement(const QRect& available, const QRect& history, const QSize& size,
                           std::optional<QPoint> pointer, Qt::LayoutDirection direction = Qt::LeftToRight);

    // Shows the clip beside the history frame. The content is built only when the panel does
    // not already hold this clip: the header and any text at once, an image when the model
    // has decoded it (or "Preview unavailable" when it cannot be); then the panel is placed
    // and shown without taking the focus.
    void showClip(const Clip& clip, BrimletModel& model, const QRect& history, const QRect& available,
                  std::optional<QPoint> pointer);
    // Hides the panel and releases its content.
    void hidePreview();
    // Makes the window and loads, hidden, what its first content would otherwise load while
    // the user waits for it: the fonts, symbols and date pattern of each kind of preview.
    void prepare();

    // The clip whose content the panel holds, or none.
    const std::optional<QUuid>& previewID() const { return m_previewID; }
    // The hosted view, or null while the panel holds nothing.
    ClipPreviewView* content() const { return m_content; }
    // How many times content was built; re-placing an unchanged preview builds nothing.
    int contentBuilds() const { return m_builds; }

private:
    void build(const Clip& clip, const ClipPreview& preview);
    void imageArrived(const Clip& clip, const QImage& image);

    std::optional<QUuid> m_previewID;
    QRect m_history;
    QRect m_available;
    std::optional<QPoint> m_pointer;
    RoundedBackground* m_background = nullptr;
    ClipPreviewView* m_content = nullptr;
    int m_builds = 0;
};

} // namespace brimlet
