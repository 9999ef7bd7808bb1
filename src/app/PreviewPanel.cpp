// SPDX-License-Identifier: MIT
#include "app/PreviewPanel.h"

#include "app/RoundedBackground.h"
#include "model/BrimletModel.h"
#include "ui/ClipPreviewView.h"

#include <QImage>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace brimlet {

// Shows one clip at a time in a window that is made once and filled on demand. Asking for a clip
// the panel does not already hold builds a new view inside a rounded background; after that, or
// straight away for the same clip, the window is placed beside the history frame and shown. An
// image is decoded later and reaches the view through a callback, so the last frame, area and
// pointer are kept for placing the panel again. Hiding drops both the content and the clip's ID,
// so the next request builds afresh.
PreviewPanel::PreviewPanel(QWidget* parent)
    // A tool tip window: on X11 it is override-redirect, so no window manager stacks it
    // below the history panel or hands it the focus; Qt activates no window of that type.
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::WindowTransparentForInput)
{
    setWindowTitle(tr("Clip Preview"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painted like the history panel: on a translucent surface where the compositor
    // composites every window, else opaque with its corners cut by the rounded shape.
    setFocusPolicy(Qt::NoFocus);
    if (RoundedBackground::surfaceComposited())
        setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

PreviewPanel::~PreviewPanel() = default;

// With an available area of 1000 × 800 at the origin, a history frame of 300 × 500 at (600, 100)
// and a preview 320 wide, the right side would end at 908 + 320 = 1228, past 994. The left side
// starts at 600 - 8 - 320 = 272, which fits, so without a pointer the result is at (272, 100).
QRect PreviewPanel::placement(const QRect& available, const QRect& history, const QSize& size,
                              std::optional<QPoint> pointer, Qt::LayoutDirection direction)
{
    const QRect area = available.adjusted(screenInset, screenInset, -screenInset, -screenInset);
    const int w = size.width();
    const int h = size.height();
    // Exclusive edges, since QRect::right() and bottom() lie one pixel short of x + width and y +
    // height.
    const int areaRight = area.x() + area.width();
    const int areaBottom = area.y() + area.height();
    const int right = history.x() + history.width() + horizontalGap;
    const int left = history.x() - horizontalGap - w;
    const bool rightToLeft = direction == Qt::RightToLeft;
    const int trailing = rightToLeft ? left : right;
    const int other = rightToLeft ? right : left;
    // The candidate's value tells which side it is: the right one can only overrun the far edge,
    // the left one only the near edge.
    const auto fits = [&](int x) { return x == right ? x + w <= areaRight : x >= area.x(); };
    int x = trailing;
    int y = pointer ? pointer->y() - pointerLift : history.y();
    if (!fits(trailing)) {
        x = other;
        if (!fits(other)) {
            x = rightToLeft ? history.x() + history.width() - w : history.x();
            y = history.y() + history.height() + verticalGap;
            // Above is the last resort and is not tested; when it does not fit either, the clamp
            // below moves the preview over the history frame.
            if (y + h > areaBottom) {
                y = history.y() - verticalGap - h;
            }
        }
    }
    // The lower bound is applied last, so a preview larger than the area keeps its top left corner
    // visible and overflows right and down.
    x = std::max(area.x(), std::min(areaRight - w, x));
    y = std::max(area.y(), std::min(areaBottom - h, y));
    return QRect(x, y, w, h);
}

void PreviewPanel::showClip(const Clip& clip, BrimletModel& model, const QRect& history, const QRect& available,
                            std::optional<QPoint> pointer)
{
    m_history = history;
    m_available = available;
    m_pointer = pointer;
    if (m_previewID != clip.id || !m_content) {
        const BrimletModel::Preview preview = model.previewNow(clip);
        build(clip, preview);
        if (preview.kind == BrimletModel::Preview::Kind::image) {
            // The content is the receiver: replacing or hiding it cancels the decode.
            model.loadPreviewImage(clip, m_content, [this, clip](const QImage& image) { imageArrived(clip, image); });
        }
    }
    setGeometry(placement(available, history, size(), pointer, layoutDirection()));
    show();
    raise();
}

void PreviewPanel::build(const Clip& clip, const BrimletModel::Preview& preview)
{
    // The background owns the view as its child, so both go here; after a hide the pointer is null
    // and nothing happens.
    delete m_background;
    m_content = new ClipPreviewView(clip, preview);
    m_background = roundedEffectBackground(m_content, cornerRadius);
    m_background->setParent(this);
    layout()->addWidget(m_background);
    m_previewID = clip.id;
    ++m_builds;
    // The window takes the view's size at once, as no layout in between has margins; callers rely
    // on size() being current when they place it.
    setFixedSize(m_content->size());
}

void PreviewPanel::imageArrived(const Clip& clip, const QImage& image)
{
    // An image for a clip that is no longer held must not land in another clip's view.
    if (!m_content || m_previewID != clip.id)
        return;
    if (!image.isNull()) {
        m_content->setImage(image);
        return;
    }
    // Undecodable after all: the placeholder takes the image's place, at its own size.
    build(clip, BrimletModel::Preview{});
    // The ID stays the same, so asking for this clip again keeps the placeholder and starts no
    // second decode.
    setGeometry(placement(m_available, m_history, size(), m_pointer, layoutDirection()));
}

void PreviewPanel::prepare()
{
    // Asking for the ID creates the native window without showing it.
    winId();
    using Preview = BrimletModel::Preview;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Clip image{QUuid(),     ClipKind::image,         now,  QStringLiteral("Brimlet"),
                     tr("Image"), QStringLiteral("1 × 1"), false};
    const Clip link{QUuid(), ClipKind::url, now, QStringLiteral("Brimlet"), tr("Link"), QStringLiteral("example.org"),
                    false};
    const std::array<std::pair<Clip, Preview>, 3> samples{{
        {image, Preview{Preview::Kind::image, {}, {}, image.title}},
        {link, Preview{Preview::Kind::text, QStringLiteral("https://example.org"), {}, {}}},
        {link, Preview{}},
    }};
    for (const auto& [clip, preview] : samples) {
        ClipPreviewView sample(clip, preview);
        // Painting it once also fills the glyph caches of its fonts.
        QImage canvas(sample.size(), QImage::Format_ARGB32_Premultiplied);
        sample.render(&canvas);
    }
}

void PreviewPanel::hidePreview()
{
    // Forgetting the ID makes even the same clip build again.
    m_previewID.reset();
    hide();
    delete m_background;
    // Cleared because the next build deletes this pointer first.
    m_background = nullptr;
    m_content = nullptr;
}

} // namespace brimlet
