// SPDX-License-Identifier: MIT
#pragma once

#include "model/HistoryList.h"

#include <QMenu>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace brimlet {

class BrimletModel;
class ClipListModel;
class ClipListView;

// The whole content of the history panel: the search field with the filter and actions
// menus, the clip list (or its empty message) and the footer with the status slot, Preview
// and Copy. It reads the model and calls its operations; everything about windows it leaves
// to whoever hosts it, through its signals. Keys (arrows, Return, Escape) are the host's.
class HistoryView final : public QWidget {
    Q_OBJECT
public:
    // Which message the footer's status slot shows.
    enum class Status { notice, retryStorage, paused, captureUnavailable, hint };

    static constexpr int viewWidth = 354;
    static constexpr int outerInset = 9;
    static constexpr int stackSpacing = 6;
    static constexpr int headerHeight = 34;
    static constexpr int footerHeight = 26;
    static constexpr int minRows = 1;
    static constexpr int maxRows = 7;
    // Rows the empty list takes while it explains more than a line: why nothing is recorded,
    // or the first-run hint.
    static constexpr int explanationRows = 3;

    explicit HistoryView(BrimletModel& model, QWidget* parent = nullptr);
    ~HistoryView() override;

    // The rows the list is high for a clip count: one (room for the empty message) to seven
    // (the list scrolls beyond).
    static int rowsFor(qsizetype clipCount);
    // The view's height for a clip count, rows × 36 + 97: the one height of the history, which
    // the panel takes as its own.
    static int heightFor(qsizetype clipCount);
    // The height the view has now: heightFor the clips, or three rows for an empty list that
    // explains itself.
    int preferredHeight() const;
    // The empty message for a query and category.
    static QString emptyMessage(const QString& query, HistoryList::Category category);
    // What the empty history says where the desktop lets nothing be recorded.
    static QString deniedMessage();

    // The first launch's hint: that copies will show here, and how to open the list again
    // (the hot key when one works, the tray icon where there is one, "brimlet toggle").
    static QString firstRunHint(const QString& hotKey, bool tray);
    // Shows the hint in the empty history (how to open it again) until the first clip
    // arrives; an empty hint shows none.
    void setFirstRunHint(const QString& hint);
    // Opens the selected row's menu below the row, as the Menu key does.
    void popUpSelectedRowMenu();
    // The row menu opened from the keyboard while it is open, else null.
    QMenu* openRowMenu() const { return m_openRowMenu; }

    // The search field, for the host's Control+A and focus handling.
    QLineEdit* searchField() const { return m_search; }
    // Whether the search field has the keyboard focus.
    bool searchFocused() const;
    // Puts the keyboard focus into the search field (true) or takes it away (false).
    void setSearchFocused(bool focused);
    // What the status slot shows now.
    Status status() const { return m_status; }
    // The list of rows.
    ClipListView* list() const { return m_list; }
    // The context menu of a row: copy, pin or unpin, delete.
    std::unique_ptr<QMenu> rowMenu(const Clip& clip);

signals:
    // The pointer entered (true) or left (false) the row of a clip.
    void hoverChanged(const QUuid& id, bool inside);
    // The clip count changed the view's height; the window holding it follows.
    void heightChanged(int height);
    // The Preview button.
    void togglePreviewRequested();
    // The model's selection changed (after the view has scrolled to it).
    void selectionChanged();
    // "Clear Unpinned History…": the host asks before clearing.
    void confirmClearRequested();
    // "Quit Brimlet".
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFooter();
    void buildFilterMenu();
    void buildActionsMenu();
    void showRowMenu(int row, const QPoint& globalPosition);

    void clipsChanged();
    // Brings the layouts of the windows holding the view up to its new fixed size.
    void settleAncestorLayouts();
    void followSelection();
    // Keeps the list's current row on the selected clip.
    void followCurrentRow();
    void queryChanged();
    void categoryChanged();
    void openCountChanged();
    void updateStatus();
    // Makes the footer's row fit the panel's width, whatever the translation's length.
    void fitFooter();
    void updateEmptyState();
    void updateButtons();
    // Gives the keyboard back to the search field once a menu of the header has closed.
    void refocusAfter(QMenu* menu);
    // Sets the view's height for the list area's rows, announcing a change.
    void applyRows(int rows, bool announce);
    int wantedRows() const;

    BrimletModel& m_model;
    ClipListModel* m_rows = nullptr;
    ClipListView* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QStackedWidget* m_listArea = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clearSearch = nullptr;
    QToolButton* m_filterButton = nullptr;
    QToolButton* m_actionsButton = nullptr;
    QMenu* m_filterMenu = nullptr;
    QList<QAction*> m_categoryActions;
    QAction* m_pauseAction = nullptr;
    QLabel* m_notice = nullptr;
    QToolButton* m_retryStorage = nullptr;
    QWidget* m_pausedLabel = nullptr;
    QLabel* m_captureUnavailable = nullptr;
    QToolButton* m_filterChip = nullptr;
    QPointer<QMenu> m_openRowMenu;
    QString m_firstRunHint;
    int m_shownRows = 0; // rows the list area is high for
    QLabel* m_hint = nullptr;
    QToolButton* m_previewButton = nullptr;
    QToolButton* m_copyButton = nullptr;
    Status m_status = Status::hint;
    qsizetype m_lastCount = -1;
    bool m_shownOnce = false;
};

} // namespace brimlet
