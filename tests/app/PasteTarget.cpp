// SPDX-License-Identifier: MIT
// A window that takes the keyboard and writes to a log file, one line each, "active" when
// it has the keyboard, the name of every key chord it receives ("ctrl+v", "shift+ins",
// "x") and, after a paste chord, "pasted <ms since the epoch> <text>": the clipboard's
// text for Ctrl+V and Ctrl+Shift+V, the primary selection's for Shift+Insert, as terminals
// paste. Its WM_CLASS is RESOURCE_NAME and the class given on the command line.
//   paste_target LOG [CLASS]
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

class PasteTarget final : public QWidget {
public:
    explicit PasteTarget(const QString& logPath)
        : m_log(logPath)
    {
        setWindowTitle(QStringLiteral("Paste Target"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Paste here"), this));
        resize(320, 120);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
            qFatal("paste_target: cannot open the log");
        }
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            write("active");
        } else if (event->type() == QEvent::WindowDeactivate) {
            write("inactive");
        }
        return QWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt || key == Qt::Key_Meta) {
            return;
        }
        QString chord;
        if (event->modifiers() & Qt::ControlModifier) {
            chord += QStringLiteral("ctrl+");
        }
        if (event->modifiers() & Qt::AltModifier) {
            chord += QStringLiteral("alt+");
        }
        if (event->modifiers() & Qt::ShiftModifier) {
            chord += QStringLiteral("shift+");
        }
        chord += QKeySequence(key).toString().toLower();
        write(chord);
        if (chord == QLatin1String("ctrl+v") || chord == QLatin1String("ctrl+shift+v")) {
            pasted(QClipboard::Clipboard);
        } else if (chord == QLatin1String("shift+ins")) {
            pasted(QClipboard::Selection);
        }
    }

private:
    void pasted(QClipboard::Mode mode)
    {
        const QString text = QGuiApplication::clipboard()->text(mode);
        write(QStringLiteral("pasted %1 %2").arg(QDateTime::currentMSecsSinceEpoch()).arg(text));
    }

    void write(const QString& line) { m_log.write((line + QLatin1Char('\n')).toUtf8()); }

    QFile m_log;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        qFatal("usage: paste_target LOG [CLASS]");
    }
    // The class half of WM_CLASS; read when the first window is made.
    QCoreApplication::setApplicationName(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("PasteTarget"));
    QApplication app(argc, argv);
    PasteTarget window(QString::fromLocal8Bit(argv[1]));
    window.show();
    window.activateWindow();
    return app.exec();
}
