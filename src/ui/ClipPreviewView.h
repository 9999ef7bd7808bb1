// SPDX-License-Identifier: MIT
#pragma once

#include "clip/Clip.h"
#include "model/ClipPreviews.h"

#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QString>
#include <QWidget>

namespace brimlet {

// The content of the preview panel: a header with the clip's kind and capture time, the
// application it came from, and its text, its image or "Preview unavailable". Built once
// from a clip and the preview the model computed for it; it has no state and no callbacks,
// and its size hint is the panel's size.
class ClipPreviewView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int viewWidth = 265;
    static constexpr int inset = 13;
    static constexpr int spacing = 8;
    static constexpr int contentWidth = viewWidth - 2 * inset;
    static constexpr int imageHeight = 144;
    static constexpr int maxTextLines = 7;

    // Lays out the clip's header and the preview body; times in the given locale.
    ClipPreviewView(const Clip& clip, const ClipPreview& preview, const QLocale& locale = QLocale(),
                    QWidget* parent = nullptr);

    // The header's title for a kind: "Text", "Link", "Image" or "File".
    static QString kindTitle(ClipKind kind);
    // The capture time as the header shows it: the locale's abbreviated date and short time,
    // in the system's time zone.
    static QString timeText(const QDateTime& capturedAt, const QLocale& locale);

    // Puts an image that arrived later into the image box of an image preview.
    void setImage(const QImage& image);

    // The clip shown.
    const Clip& clip() const { return m_clip; }
    // The lines of text the body shows (0 for images and the unavailable case).
    int textLineCount() const { return m_textLines; }
    // The text the body shows, cut after the last shown line.
    const QString& shownText() const { return m_shownText; }
    // Whether the text goes on beyond the body; its last line then ends in "…".
    bool textCut() const { return m_cut; }
    // The last line as drawn when the text is cut.
    const QString& cutLastLine() const { return m_lastLine; }
    // Whether the body is in the monospace font: links, and text that looks like code.
    bool monospace() const { return m_monospace; }
    // The size line under a text: "7,650 characters · 81 lines", numbers in the locale.
    static QString sizeText(qsizetype characters, qsizetype lines, const QLocale& locale);
    // Whether text has the shape of source code or a configuration file.
    static bool looksLikeCode(const QString& text);

private:
    void addHeader(QLayout* layout, const QLocale& locale);
    void addSource(QLayout* layout);
    void addText(QLayout* layout, const QString& text, bool more);
    void addSize(QLayout* layout, const ClipPreview& preview, const QLocale& locale);
    void addImage(QLayout* layout, const ClipPreview& preview);
    void showImage(const QImage& image);
    void addUnavailable(QLayout* layout);
    void addDetail(QLayout* layout);

    Clip m_clip;
    QLabel* m_image = nullptr;
    int m_textLines = 0;
    QString m_shownText;
    bool m_cut = false;
    QString m_lastLine;
    bool m_monospace = false;
};

} // namespace brimlet
