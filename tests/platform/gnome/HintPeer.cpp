// SPDX-License-Identifier: MIT
// A Qt application as a password manager would copy under GNOME Shell: on a real Control+C
// it puts text on the clipboard behind the password-manager hint (GTK cannot serve a type
// of that name). Usage: gnome_hint_peer TEXT HINT LOG, where LOG gains "copied", and
// "read TYPE" for each type another program reads.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QWidget>

namespace {

// Content that notes each type read from it.
class NotedMimeData final : public QMimeData {
public:
    explicit NotedMimeData(QString log)
        : m_log(std::move(log))
    {
    }

protected:
    QVariant retrieveData(const QString& type, QMetaType preferred) const override
    {
        note("read " + type.toUtf8());
        return QMimeData::retrieveData(type, preferred);
    }

public:
    void note(const QByteArray& line) const
    {
        QFile out(m_log);
        if (out.open(QIODevice::Append))
            out.write(line + '\n');
    }

private:
    QString m_log;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    QGuiApplication::setDesktopFileName(QStringLiteral("org.brimlet.tests.HintPeer"));
    const QByteArray text = argv[1];
    const QByteArray hint = argv[2];
    const QString log = QString::fromLocal8Bit(argv[3]);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Brimlet test peer"));
    QShortcut copy(QKeySequence::Copy, &window);
    QObject::connect(&copy, &QShortcut::activated, &window, [&] {
        auto* data = new NotedMimeData(log);
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), hint);
        data->setData(QStringLiteral("text/plain;charset=utf-8"), text);
        QGuiApplication::clipboard()->setMimeData(data);
        data->note("copied");
    });
    window.show();
    return app.exec();
}
