// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QLabel;

namespace brimlet {

// A confirmation drawn inside the history panel rather than in a window of its own: the
// panel's content is dimmed and a card with a question, a line of explanation and its
// buttons hangs from the panel's top edge. The keyboard stays with the panel: Tab moves
// between the card's buttons only, Return presses the focused one (the default button is
// focused first), Escape cancels.
class PanelSheet final : public QWidget {
    Q_OBJECT
public:
    // Covers the panel (its parent) until it is done.
    explicit PanelSheet(QWidget* panel);

    void setText(const QString& text);
    QString text() const;
    void setInformativeText(const QString& text);
    QString informativeText() const;

    // Adds a button, leftmost first; a destructive one is drawn in the warning colour.
    QPushButton* addButton(const QString& text, bool destructive = false);
    // The button that is focused when the sheet opens and that Return presses.
    void setDefaultButton(QPushButton* button);
    QList<QAbstractButton*> buttons() const;
    // The button that closed the sheet; null when it was cancelled.
    QAbstractButton* clickedButton() const { return m_clicked; }

    // Shows the sheet over the panel and gives it the keyboard.
    void open();
    // Closes without a choice (Escape, the panel hiding).
    void reject();
    // Closes with a result, then deletes itself.
    void done(int result);

signals:
    void finished(int result);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();

    QWidget* m_card = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_informative = nullptr;
    QWidget* m_buttonRow = nullptr;
    QList<QPushButton*> m_buttons;
    QPointer<QPushButton> m_default;
    QPointer<QAbstractButton> m_clicked;
    QPointer<QWidget> m_previousFocus;
    bool m_done = false;
};

} // namespace brimlet
