// SPDX-License-Identifier: MIT
#include "ui/SettingsView.h"

#include "model/BrimletModel.h"
#include "ui/SettingsAboutCard.h"
#include "ui/SettingsCaptureCard.h"
#include "ui/SettingsExcludedAppsCard.h"
#include "ui/SettingsGeneralCard.h"
#include "ui/SettingsShortcutCard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace brimlet {

namespace {
// Stacks the settings cards in a scrolling column and reports the height they want. Layout and
// resize events on the column, as well as showing the view, lead to scheduleMeasure, which queues
// a single measure; that compares the new height with the last one reported and emits
// contentHeightChanged only on a difference. The login item's status is read again on each show
// and whenever the application becomes active.
constexpr int columnInset = 20;
constexpr int cardSpacing = 14;
} // namespace

SettingsView::SettingsView(BrimletModel& model, int titlebarInset, SettingsLoginItem& loginItem, SettingsAbout about,
                           QWidget* parent)
    : QWidget(parent)
    , m_titlebarInset(titlebarInset)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, m_titlebarInset, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    // The column follows the viewport's width, so captions wrap instead of running off the side,
    // where no scroll bar would reach them.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_scroll);

    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it and the cards.
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("settingsColumn"));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(columnInset, columnInset, columnInset, columnInset);
    column->setSpacing(cardSpacing);
    m_general = new SettingsGeneralCard(loginItem, model, m_column);
    m_capture = new SettingsCaptureCard(model, m_column);
    m_shortcut = new SettingsShortcutCard(model, m_column);
    m_excluded = new SettingsExcludedAppsCard(model, m_column);
    column->addWidget(m_general);
    column->addWidget(m_capture);
    column->addWidget(m_shortcut);
    column->addWidget(m_excluded);
    // The test has to come before the move, which may leave about empty. Without content m_about
    // stays null.
    if (SettingsAboutCard::hasContent(about)) {
        m_about = new SettingsAboutCard(std::move(about), m_column);
        column->addWidget(m_about);
    }
    // Takes up spare height at the bottom, so the cards aren't stretched in a tall window.
    column->addStretch(1);
    m_scroll->setWidget(m_column);
    m_column->installEventFilter(this);

    // Approving or removing the login item elsewhere shows when the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_general->refreshStatus();
    });
}

SettingsView::~SettingsView() = default;

void SettingsView::refreshLoginStatus()
{
    m_general->refreshStatus();
}

int SettingsView::measuredContentHeight() const
{
    QLayout* layout = m_column->layout();
    const int width = m_column->width();
    // Wrapped captions make the height depend on the width.
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
}

bool SettingsView::eventFilter(QObject* watched, QEvent* event)
{
    // Only observes: the event still goes on to the column, whichever branch is taken.
    if (watched == m_column && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        scheduleMeasure();
    return QWidget::eventFilter(watched, event);
}

void SettingsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_general->refreshStatus();
    scheduleMeasure();
}

void SettingsView::scheduleMeasure()
{
    // After the layout has settled, once for a burst of changes.
    if (m_measureScheduled)
        return;
    // A resize and a layout request in the same pass thus queue one measure; the zero timer runs
    // it from the event loop.
    m_measureScheduled = true;
    QTimer::singleShot(0, this, &SettingsView::measure);
}

void SettingsView::measure()
{
    // Cleared before the early returns; otherwise one measure of a hidden column would block all
    // later ones.
    m_measureScheduled = false;
    // A hidden column has no settled width, and its height for that width means nothing.
    if (!m_column->isVisible())
        return;
    const int height = measuredContentHeight();
    if (height == m_reportedHeight)
        return;
    // Stored without the inset, which never changes. With an inset of 30, a height of 500 is
    // stored as 500 and emitted as 530. The initial -1 lets the first measurement through.
    m_reportedHeight = height;
    emit contentHeightChanged(height + m_titlebarInset);
}

} // namespace brimlet
