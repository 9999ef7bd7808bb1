// SPDX-License-Identifier: MIT
#include "ui/HistoryView.h"

#include "model/BrimletModel.h"
#include "ui/ClipListModel.h"
#include "ui/ClipListView.h"
#include "ui/ClipRowDelegate.h"
#include "ui/PaletteColors.h"
#include "ui/SymbolIcon.h"

#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brimlet {

namespace {

// Builds the history panel's widgets and keeps them in step with the model. Control runs in a
// circle: a click, a menu action or typed text calls a model operation, the model's change signal
// reaches one of the private slots, and that slot reads the model again and updates the widgets.
// The widgets therefore hold hardly any state of their own beyond the last clip count and the
// status shown. The constructor has to build header, list and footer before it runs those slots
// for the first time, because they use the widgets without checking them.
constexpr int captionPixelSize = 11;
constexpr int calloutPixelSize = 12;
constexpr int menuButtonSide = 27;

// The rounded field behind the search text: the text colour at 6 % opacity.
class SearchCapsule final : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.06f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // Half the height makes the ends semicircles: 15.5 for the capsule's fixed height of 31.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

QFont pixelFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

QPalette secondaryPalette(QPalette palette)
{
    // Read before the roles change, because secondaryTextColor mixes from WindowText. Callers pass
    // the view's own palette, not one already dimmed, as a second pass would fade the text
    // further.
    const QColor secondary = secondaryTextColor(palette);
    palette.setColor(QPalette::WindowText, secondary);
    palette.setColor(QPalette::ButtonText, secondary);
    palette.setColor(QPalette::Text, secondary);
    return palette;
}

QToolButton* menuButton(QWidget* parent, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFixedSize(menuButtonSide, menuButtonSide);
    button->setIconSize(QSize(18, 18));
    // Tab reaches it, a click leaves the keyboard in the search field.
    button->setFocusPolicy(Qt::TabFocus);
    // No menu arrow: the button is the icon alone.
    button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    return button;
}

QToolButton* footerButton(QWidget* parent, const QString& name, const QString& text, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(12, 12));
    button->setAutoRaise(true);
    button->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFont(pixelFont(button->font(), captionPixelSize));
    return button;
}

// The filter's names as the menu and chip show them; the model's titles are its stored form.
QString categoryName(BrimletModel::Category category)
{
    switch (category) {
    case BrimletModel::Category::all:
        return HistoryView::tr("All clips");
    case BrimletModel::Category::pinned:
        //: A filter of the history: the pinned clips.
        return HistoryView::tr("Pinned");
    case BrimletModel::Category::text:
        //: A filter of the history: text clips.
        return HistoryView::tr("Text");
    case BrimletModel::Category::links:
        return HistoryView::tr("Links");
    case BrimletModel::Category::images:
        return HistoryView::tr("Images");
    case BrimletModel::Category::files:
        return HistoryView::tr("Files");
    }
    return {};
}

// Whole sentences per filter, so each language can say them its own way.
QString chipToolTip(BrimletModel::Category category)
{
    switch (category) {
    case BrimletModel::Category::all:
        return {};
    case BrimletModel::Category::pinned:
        return HistoryView::tr("Showing Pinned only: click to show all clips");
    case BrimletModel::Category::text:
        return HistoryView::tr("Showing Text only: click to show all clips");
    case BrimletModel::Category::links:
        return HistoryView::tr("Showing Links only: click to show all clips");
    case BrimletModel::Category::images:
        return HistoryView::tr("Showing Images only: click to show all clips");
    case BrimletModel::Category::files:
        return HistoryView::tr("Showing Files only: click to show all clips");
    }
    return {};
}

} // namespace

HistoryView::HistoryView(BrimletModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(outerInset, outerInset, outerInset, outerInset);
    outer->setSpacing(stackSpacing);

    outer->addWidget(buildHeader());

    m_listArea = new QStackedWidget(this);
    m_empty = new QLabel(m_listArea);
    m_empty->setObjectName(QStringLiteral("history-empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setContentsMargins(12, 0, 12, 0);
    m_empty->setFont(pixelFont(font(), calloutPixelSize));
    m_empty->setPalette(secondaryPalette(palette()));
    m_rows = new ClipListModel(model, this);
    m_list = new ClipListView(*m_rows, m_listArea);
    m_list->setObjectName(QStringLiteral("history-list"));
    m_listArea->addWidget(m_empty);
    m_listArea->addWidget(m_list);
    outer->addWidget(m_listArea);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedHeight(1);
    divider->setPalette(secondaryPalette(palette()));
    divider->setForegroundRole(QPalette::Mid);
    outer->addWidget(divider);

    outer->addWidget(buildFooter());
    // Tab follows the layout: the filter chip stands before the search field it was made after.
    const QList<QWidget*> tabOrder = {m_filterChip,    m_search,       m_clearSearch,   m_filterButton,
                                      m_actionsButton, m_retryStorage, m_previewButton, m_copyButton};
    for (qsizetype i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
    }

    connect(m_list, &ClipListView::rowClicked, this, [this](int row) { m_model.copy(m_rows->clipAt(row)); });
    connect(m_list, &ClipListView::rowMenuRequested, this, &HistoryView::showRowMenu);
    connect(m_list, &ClipListView::hoverChanged, this, &HistoryView::hoverChanged);

    connect(&m_model, &BrimletModel::clipsChanged, this, &HistoryView::clipsChanged);
    // After the rows have followed the clips: the selected clip may have changed its row.
    connect(&m_model, &BrimletModel::clipsChanged, this, &HistoryView::followCurrentRow);
    connect(&m_model, &BrimletModel::selectionChanged, this, &HistoryView::followSelection);
    connect(&m_model, &BrimletModel::queryChanged, this, &HistoryView::queryChanged);
    connect(&m_model, &BrimletModel::categoryChanged, this, &HistoryView::categoryChanged);
    connect(&m_model, &BrimletModel::openCountChanged, this, &HistoryView::openCountChanged);
    connect(&m_model, &BrimletModel::pausedChanged, this, &HistoryView::updateStatus);
    connect(&m_model, &BrimletModel::noticeChanged, this, &HistoryView::updateStatus);
    connect(&m_model, &BrimletModel::storageUnavailableChanged, this, &HistoryView::updateStatus);
    connect(&m_model, &BrimletModel::pasteboardUnavailableChanged, this, &HistoryView::updateStatus);
    connect(&m_model, &BrimletModel::pasteboardUnavailableChanged, this, &HistoryView::updateEmptyState);
    connect(&m_model, &BrimletModel::pasteAfterCopyChanged, this, &HistoryView::updateButtons);

    m_lastCount = m_model.clips().size();
    applyRows(rowsFor(m_lastCount), false);
    queryChanged();
    categoryChanged();
    updateStatus();
    updateEmptyState();
    updateButtons();
    followCurrentRow();
}

HistoryView::~HistoryView() = default;

int HistoryView::rowsFor(qsizetype clipCount)
{
    // Clamped before the cast, so even a count too large for int gives a valid result: 0 gives 1,
    // 5 gives 5 and 200 gives 7.
    return int(std::clamp<qsizetype>(clipCount, minRows, maxRows));
}

int HistoryView::heightFor(qsizetype clipCount)
{
    // Header, three gaps, divider, footer and the two outer insets: 34 + 18 + 1 + 26 + 18.
    constexpr int fixedParts = headerHeight + 3 * stackSpacing + 1 + footerHeight + 2 * outerInset;
    // With 0 or 1 clips this is 36 + 97 = 133, with 3 it is 205, and from 7 on it stays at 349.
    return rowsFor(clipCount) * ClipRowDelegate::rowHeight + fixedParts;
}

int HistoryView::preferredHeight() const
{
    return heightFor(1) + (m_shownRows - 1) * ClipRowDelegate::rowHeight;
}

QString HistoryView::deniedMessage()
{
    return tr("This desktop doesn't let apps read the clipboard in the background, so Brimlet records nothing "
              "here. It works in an X11 session and on Wayland desktops that allow it, such as Sway or KDE Plasma.");
}

QString HistoryView::firstRunHint(const QString& hotKey, bool tray)
{
    if (!hotKey.isEmpty() && tray) {
        return tr("Copies you make will show up here. Open this list again with %1 or Brimlet's icon in the panel.")
            .arg(hotKey);
    }
    if (!hotKey.isEmpty()) {
        return tr("Copies you make will show up here. Open this list again with %1, or run “brimlet toggle”.")
            .arg(hotKey);
    }
    if (tray) {
        return tr("Copies you make will show up here. Open this list again with Brimlet's icon in the panel.");
    }
    return tr("Copies you make will show up here. To open this list again, run “brimlet toggle”; your "
              "desktop's settings can bind it to a key.");
}

void HistoryView::setFirstRunHint(const QString& hint)
{
    m_firstRunHint = hint;
    updateEmptyState();
}

void HistoryView::popUpSelectedRowMenu()
{
    const std::optional<QUuid>& selection = m_model.selection();
    const int row = selection ? m_rows->rowOf(*selection) : -1;
    const std::optional<Clip> clip = row >= 0 ? m_rows->clipAt(row) : std::nullopt;
    if (!clip || !m_list->isVisible()) {
        return;
    }
    m_list->scrollTo(m_rows->index(row), QAbstractItemView::EnsureVisible);
    const QRect rect = m_list->visualRect(m_rows->index(row));
    QMenu* menu = rowMenu(*clip).release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    refocusAfter(menu);
    m_openRowMenu = menu;
    // Below the row's left part, as a context menu opened from the keyboard sits.
    menu->popup(m_list->viewport()->mapToGlobal(QPoint(rect.left() + 24, rect.bottom())));
}

void HistoryView::refocusAfter(QMenu* menu)
{
    // The menu had the keyboard; without this, letters typed next would reach no field.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) {
                return;
            }
            // What the menu opened beside the view, such as the confirmation before clearing,
            // keeps the keyboard it took.
            if (QWidget* focus = window()->focusWidget(); focus && focus != window() && !isAncestorOf(focus)) {
                return;
            }
            window()->activateWindow();
            setSearchFocused(true);
        });
    });
}

QString HistoryView::emptyMessage(const QString& query, BrimletModel::Category category)
{
    // The query is tested first, so a search without hits among the pinned clips says "No matching
    // clips", not that nothing is pinned.
    if (!query.isEmpty()) {
        return tr("No matching clips");
    }
    if (category == BrimletModel::Category::pinned) {
        return tr("No pinned clips");
    }
    if (category != BrimletModel::Category::all) {
        return tr("No clips in this filter");
    }
    return tr("Clipboard history is empty");
}

QWidget* HistoryView::buildHeader()
{
    auto* header = new QWidget(this);
    header->setFixedHeight(headerHeight);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    auto* capsule = new SearchCapsule(header);
    capsule->setFixedHeight(31);
    auto* inside = new QHBoxLayout(capsule);
    inside->setContentsMargins(9, 0, 9, 0);
    inside->setSpacing(7);
    auto* magnifier = new QLabel(capsule);
    magnifier->setPixmap(
        symbolIcon(Symbol::magnifyingGlass, secondaryTextColor(palette())).pixmap(QSize(13, 13), devicePixelRatioF()));
    magnifier->setAccessibleName(QString());
    inside->addWidget(magnifier);
    m_search = new QLineEdit(capsule);
    m_search->setObjectName(QStringLiteral("history-search"));
    m_search->setAccessibleName(tr("Search clipboard"));
    m_search->setPlaceholderText(tr("Search clipboard"));
    m_search->setFrame(false);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The capsule draws the field's background.
    QPalette searchPalette = m_search->palette();
    searchPalette.setColor(QPalette::Base, Qt::transparent);
    searchPalette.setColor(QPalette::PlaceholderText, secondaryTextColor(searchPalette));
    m_search->setPalette(searchPalette);
    inside->addWidget(m_search, 1);
    // Names the active filter beside the search; a click shows all clips again.
    m_filterChip = new QToolButton(capsule);
    m_filterChip->setObjectName(QStringLiteral("filter-chip"));
    m_filterChip->setFocusPolicy(Qt::TabFocus);
    m_filterChip->setAutoRaise(true);
    m_filterChip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_filterChip->setIcon(symbolIcon(Symbol::clearSearch, secondaryTextColor(palette())));
    m_filterChip->setIconSize(QSize(11, 11));
    m_filterChip->setLayoutDirection(Qt::RightToLeft); // the cross after the name
    m_filterChip->setFont(pixelFont(font(), captionPixelSize));
    {
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlphaF(0.18f);
        m_filterChip->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 9px; padding: 1px 6px; "
                                                   "background: %1; }")
                                        .arg(fill.name(QColor::HexArgb)));
    }
    m_filterChip->setFixedHeight(19);
    connect(m_filterChip, &QToolButton::clicked, this, [this] {
        m_model.setCategory(BrimletModel::Category::all);
        setSearchFocused(true);
    });
    // Before the text, as a token the search is narrowed by; the cross after the text is
    // the search's own.
    inside->insertWidget(inside->indexOf(m_search), m_filterChip);
    m_clearSearch = new QToolButton(capsule);
    m_clearSearch->setObjectName(QStringLiteral("clear-search"));
    m_clearSearch->setAccessibleName(tr("Clear search"));
    m_clearSearch->setAutoRaise(true);
    m_clearSearch->setFocusPolicy(Qt::TabFocus);
    m_clearSearch->setIcon(symbolIcon(Symbol::clearSearch, secondaryTextColor(palette())));
    m_clearSearch->setIconSize(QSize(13, 13));
    m_clearSearch->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    inside->addWidget(m_clearSearch);
    row->addWidget(capsule, 1);

    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setQuery(text); });
    connect(m_clearSearch, &QToolButton::clicked, this, [this] {
        m_model.setQuery(QString());
        setSearchFocused(true);
    });

    m_filterButton = menuButton(header, QStringLiteral("filter-button"));
    m_filterButton->setAccessibleName(tr("Filter history"));
    m_filterButton->setToolTip(tr("Filter history"));
    buildFilterMenu();
    row->addWidget(m_filterButton);

    m_actionsButton = menuButton(header, QStringLiteral("actions-button"));
    m_actionsButton->setAccessibleName(tr("History actions"));
    m_actionsButton->setToolTip(tr("History actions"));
    m_actionsButton->setIcon(symbolIcon(Symbol::actions));
    buildActionsMenu();
    row->addWidget(m_actionsButton);
    return header;
}

void HistoryView::buildFilterMenu()
{
    m_filterMenu = new QMenu(tr("Filter history"), this);
    m_filterMenu->setAccessibleName(m_filterMenu->title());
    auto* group = new QActionGroup(m_filterMenu);
    group->setExclusive(true);
    for (const BrimletModel::Category category : BrimletModel::allCategories()) {
        QAction* action = m_filterMenu->addAction(categoryName(category));
        action->setCheckable(true);
        action->setData(QVariant::fromValue(category));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, category] { m_model.setCategory(category); });
        m_categoryActions.append(action);
    }
    m_filterButton->setMenu(m_filterMenu);
    refocusAfter(m_filterMenu);
}

void HistoryView::buildActionsMenu()
{
    auto* menu = new QMenu(this);
    menu->setAccessibleName(tr("History actions"));
    m_pauseAction = menu->addAction(QString(), this, [this] { m_model.togglePause(); });
    menu->addAction(tr("Settings…"), this, [this] { m_model.openSettings(); });
    menu->addSeparator();
    menu->addAction(tr("Clear Unpinned History…"), this, &HistoryView::confirmClearRequested);
    menu->addAction(tr("Quit Brimlet"), this, &HistoryView::quitRequested);
    m_actionsButton->setMenu(menu);
    refocusAfter(menu);
}

QWidget* HistoryView::buildFooter()
{
    auto* footer = new QWidget(this);
    footer->setFixedHeight(footerHeight);
    footer->setPalette(secondaryPalette(palette()));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    const QFont caption = pixelFont(font(), captionPixelSize);

    m_notice = new QLabel(footer);
    m_notice->setObjectName(QStringLiteral("status-notice"));
    m_notice->setFont(caption);
    m_notice->setTextFormat(Qt::PlainText);
    // Two lines of the caption fill the footer.
    m_notice->setWordWrap(true);
    m_notice->setMinimumWidth(0);
    m_notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_notice, 1);

    m_retryStorage = footerButton(footer, QStringLiteral("status-retry-storage"), tr("Retry Storage"), {});
    connect(m_retryStorage, &QToolButton::clicked, this, [this] { m_model.start(); });
    row->addWidget(m_retryStorage);

    m_pausedLabel = new QWidget(footer);
    m_pausedLabel->setObjectName(QStringLiteral("status-paused"));
    auto* pausedRow = new QHBoxLayout(m_pausedLabel);
    pausedRow->setContentsMargins(0, 0, 0, 0);
    pausedRow->setSpacing(4);
    auto* pauseIcon = new QLabel(m_pausedLabel);
    pauseIcon->setPixmap(
        symbolIcon(Symbol::pause, secondaryTextColor(palette())).pixmap(QSize(12, 12), devicePixelRatioF()));
    //: Capture of the clipboard is paused.
    auto* pausedText = new QLabel(tr("Paused"), m_pausedLabel);
    pausedText->setFont(caption);
    pausedRow->addWidget(pauseIcon);
    pausedRow->addWidget(pausedText);
    row->addWidget(m_pausedLabel);

    // No retry: the desktop's answer does not change while the session lasts. The empty
    // list says why; a full one (copies dropped or stored before) keeps it in the tool tip.
    m_captureUnavailable = new QLabel(tr("Capture unavailable"), footer);
    m_captureUnavailable->setObjectName(QStringLiteral("status-capture-unavailable"));
    m_captureUnavailable->setFont(caption);
    const QString denied = m_model.pasteboardDeniedExplanation().translated();
    m_captureUnavailable->setToolTip(denied);
    m_captureUnavailable->setAccessibleDescription(denied);
    row->addWidget(m_captureUnavailable);

    //: Keys of the history list in the narrow footer: keep it as short, the names of keys as the keyboard
    //: shows them.
    m_hint = new QLabel(tr("↑↓  Del Delete  Ctrl+P Pin"), footer);
    m_hint->setToolTip(tr("Page Up, Page Down, Ctrl+Home and Ctrl+End move further; the Menu key or Shift+F10 "
                          "opens the clip's menu; Shift+Delete deletes while searching."));
    m_hint->setObjectName(QStringLiteral("status-hint"));
    m_hint->setFont(caption);
    //: What a screen reader says for the key hints of the history's footer.
    m_hint->setAccessibleName(tr("Up and Down arrows choose a clip, Delete deletes it, Ctrl+P pins it"));
    row->addWidget(m_hint);

    row->addStretch(0);

    //: A button in the narrow footer beside the key hints; the key may be left out, its tool tip names it.
    m_previewButton =
        footerButton(footer, QStringLiteral("preview-button"), tr("Ctrl+Y Preview"), glyphIcon(Symbol::eye));
    m_previewButton->setToolTip(tr("Preview selected clip (Ctrl+Y)"));
    //: What a screen reader says for the footer's Preview button.
    m_previewButton->setAccessibleName(tr("Preview"));
    connect(m_previewButton, &QToolButton::clicked, this, &HistoryView::togglePreviewRequested);
    row->addWidget(m_previewButton);

    m_copyButton = footerButton(footer, QStringLiteral("copy-button"), tr("Copy"), glyphIcon(Symbol::returnKey));
    connect(m_copyButton, &QToolButton::clicked, this, [this] { m_model.copy(m_model.selectedClip()); });
    row->addWidget(m_copyButton);
    return footer;
}

std::unique_ptr<QMenu> HistoryView::rowMenu(const Clip& clip)
{
    auto menu = std::make_unique<QMenu>(this);
    //: What a screen reader says for the menu of a clip in the history.
    menu->setAccessibleName(tr("Clip actions"));
    menu->addAction(tr("Copy to Clipboard"), this, [this, clip] { m_model.copy(clip); });
    //: A clip's menu: keep the clip in the history (pin) or let it go (unpin).
    menu->addAction(clip.pinned ? tr("Unpin") : tr("Pin"), this, [this, clip] { m_model.togglePin(clip); });
    menu->addSeparator();
    //: A clip's menu: delete this clip.
    menu->addAction(tr("Delete"), this, [this, clip] { m_model.deleteClip(clip); });
    return menu;
}

void HistoryView::showRowMenu(int row, const QPoint& globalPosition)
{
    if (const std::optional<Clip> clip = m_rows->clipAt(row)) {
        // exec runs its own event loop until the menu closes. The temporary pointer lives to the
        // end of this statement, so the menu is deleted just after that. A row without a clip gets
        // no menu.
        rowMenu(*clip)->exec(globalPosition);
    }
}

bool HistoryView::searchFocused() const
{
    return m_search->hasFocus();
}

void HistoryView::setSearchFocused(bool focused)
{
    if (focused) {
        m_search->setFocus(Qt::OtherFocusReason);
    } else if (m_search->hasFocus()) {
        m_search->clearFocus();
    }
}

void HistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing takes the focus here; for later openings openCountChanged does it.
    if (!m_shownOnce) {
        m_shownOnce = true;
        setSearchFocused(true);
    }
}

void HistoryView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden while a menu held the pointer (its "Settings…" hides the panel), a button
    // never hears the pointer leave and would come back drawn as hovered.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->testAttribute(Qt::WA_UnderMouse)) {
            // Clearing the attribute alone changes nothing on screen, so a repaint is requested
            // for each widget touched.
            widget->setAttribute(Qt::WA_UnderMouse, false);
            widget->update();
        }
    }
}

void HistoryView::clipsChanged()
{
    const qsizetype count = m_model.clips().size();
    if (count > 0) {
        // The hint was for an empty history; once something is kept it has done its work.
        m_firstRunHint.clear();
    }
    const bool countChanged = count != m_lastCount;
    m_lastCount = count;
    const int rowsBefore = m_shownRows;
    updateButtons();
    updateEmptyState();
    if (countChanged && m_shownRows == rowsBefore) {
        // Every change of the count is reported, also when the height stays.
        emit heightChanged(preferredHeight());
    }
}

int HistoryView::wantedRows() const
{
    const bool explains = m_model.clips().isEmpty() && m_model.query().isEmpty() &&
                          m_model.category() == BrimletModel::Category::all &&
                          (m_model.pasteboardUnavailable() || !m_firstRunHint.isEmpty());
    return explains ? explanationRows : rowsFor(m_model.clips().size());
}

void HistoryView::applyRows(int rows, bool announce)
{
    if (rows == m_shownRows) {
        return;
    }
    m_shownRows = rows;
    m_listArea->setFixedHeight(rows * ClipRowDelegate::rowHeight);
    setFixedSize(viewWidth, preferredHeight());
    if (announce) {
        settleAncestorLayouts();
        emit heightChanged(preferredHeight());
    }
}

void HistoryView::settleAncestorLayouts()
{
    // The layouts that hold the view learn its new size only in later event turns; until
    // then the window keeps the old minimum size, and a host that resizes it at once to a
    // smaller height is held at the old one. Recompute them inner to outer now.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // An ancestor without a layout is passed over, but the walk goes on to those above it.
        if (QLayout* layout = ancestor->layout()) {
            // invalidate drops the cached sizes and marks the layout as due; without it activate
            // could return without recomputing anything.
            layout->invalidate();
            layout->activate();
        }
        // Stops at the window holding the view. That window can have a parent widget too, but its
        // layouts do not depend on this view's size.
        if (ancestor->isWindow()) {
            break;
        }
    }
}

void HistoryView::followSelection()
{
    updateButtons();
    emit selectionChanged();
    const std::optional<QUuid>& selection = m_model.selection();
    const int row = selection ? m_rows->rowOf(*selection) : -1;
    if (row >= 0) {
        m_list->scrollTo(m_rows->index(row), QAbstractItemView::EnsureVisible);
    }
    m_list->setCurrentRow(row);
}

void HistoryView::followCurrentRow()
{
    const std::optional<QUuid>& selection = m_model.selection();
    m_list->setCurrentRow(selection ? m_rows->rowOf(*selection) : -1);
}

void HistoryView::queryChanged()
{
    // When the change came from typing, the field already holds this text. Setting it again would
    // move the cursor to the end and disturb editing in the middle of a word.
    if (m_search->text() != m_model.query()) {
        m_search->setText(m_model.query());
    }
    m_clearSearch->setVisible(!m_model.query().isEmpty());
    updateEmptyState();
}

void HistoryView::categoryChanged()
{
    const BrimletModel::Category category = m_model.category();
    const bool filtered = category != BrimletModel::Category::all;
    m_filterButton->setIcon(glyphIcon(filtered ? Symbol::filterActive : Symbol::filter));
    m_filterButton->setProperty("filtered", filtered);
    m_filterButton->setAccessibleDescription(categoryName(category));
    m_filterChip->setText(categoryName(category));
    m_filterChip->setAccessibleName(tr("Show all clips"));
    m_filterChip->setToolTip(chipToolTip(category));
    m_filterChip->setVisible(filtered);
    for (QAction* action : std::as_const(m_categoryActions)) {
        action->setChecked(action->data().value<BrimletModel::Category>() == category);
    }
    updateEmptyState();
}

// Each opening starts with the focus in the search field and the list at its top, whatever the
// scroll position was before.
void HistoryView::openCountChanged()
{
    setSearchFocused(true);
    if (!m_model.clips().isEmpty()) {
        m_list->scrollToTop();
    }
}

void HistoryView::updateStatus()
{
    if (m_model.notice()) {
        m_status = Status::notice;
    } else if (m_model.storageUnavailable()) {
        m_status = Status::retryStorage;
    } else if (m_model.paused()) {
        m_status = Status::paused;
    } else if (m_model.pasteboardUnavailable()) {
        m_status = Status::captureUnavailable;
    } else {
        m_status = Status::hint;
    }
    const QString notice = m_model.notice() ? m_model.notice()->translated() : QString();
    m_notice->setText(notice);
    m_notice->setToolTip(notice);
    m_notice->setVisible(m_status == Status::notice);
    m_retryStorage->setVisible(m_status == Status::retryStorage);
    m_pausedLabel->setVisible(m_status == Status::paused);
    m_captureUnavailable->setVisible(m_status == Status::captureUnavailable);
    m_hint->setVisible(m_status == Status::hint);
    m_pauseAction->setText(m_model.paused() ? tr("Resume Capture") : tr("Pause Capture"));
    fitFooter();
}

void HistoryView::fitFooter()
{
    // Texts longer than the footer's width (a notice, a long translation): the Preview
    // button shows its glyph alone (its tool tip and accessible name keep the words); for a
    // notice, which takes the room the buttons leave on up to two lines, the Copy button's
    // glyph too; else the key hints, which the row menu and the tool tip repeat, give way.
    // The status itself always stays.
    QLayout* row = m_previewButton->parentWidget()->layout();
    const int room = viewWidth - 2 * outerInset;
    const auto fits = [this, row, room] {
        row->invalidate();
        const int others = row->minimumSize().width();
        return others <= room &&
               (m_status != Status::notice || m_notice->heightForWidth(room - others) <= footerHeight);
    };
    m_previewButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_copyButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    if (!fits())
        m_previewButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (m_status == Status::notice && !fits())
        m_copyButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (m_status == Status::hint && !fits())
        m_hint->setVisible(false);
}

void HistoryView::updateEmptyState()
{
    const bool empty = m_model.clips().isEmpty();
    QString message = emptyMessage(m_model.query(), m_model.category());
    if (m_model.query().isEmpty() && m_model.category() == BrimletModel::Category::all) {
        if (m_model.pasteboardUnavailable()) {
            message = deniedMessage();
        } else if (!m_firstRunHint.isEmpty()) {
            message = m_firstRunHint;
        }
    }
    m_empty->setText(message);
    m_listArea->setCurrentWidget(empty ? static_cast<QWidget*>(m_empty) : m_list);
    applyRows(wantedRows(), true);
}

void HistoryView::updateButtons()
{
    const bool hasSelection = m_model.selectedClip().has_value();
    m_previewButton->setEnabled(hasSelection);
    m_copyButton->setEnabled(hasSelection);
    // Return pastes as well where the user asked for it and the desktop allows it.
    const bool pastes = m_model.pasteAfterCopy() && !m_model.pasteUnavailable();
    //: A button: put the selected clip on the clipboard (and paste it into the last window).
    m_copyButton->setText(pastes ? tr("Paste") : tr("Copy"));
    m_copyButton->setToolTip(pastes ? tr("Paste selected clip (Return)") : tr("Copy selected clip (Return)"));
}

} // namespace brimlet
