// SPDX-License-Identifier: MIT
// A drag source in a process of its own, for drops from "another application": a window at
// the given place that starts a drag of its content when the mouse is pressed in it.
// Usage: drop_source X Y text TEXT | drop_source X Y files PATH...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

class Source final : public QWidget {
public:
    explicit Source(QStringList arguments)
        : m_arguments(std::move(arguments))
    {
        // No window manager runs under the test server; nothing must move the focus.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowTitle(QStringLiteral("Drop Source"));
    }

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* content = new QMimeData;
        if (m_arguments.value(0) == QLatin1String("text")) {
            content->setText(m_arguments.value(1));
        } else {
            QList<QUrl> urls;
            for (const QString& path : m_arguments.mid(1)) {
                urls << QUrl::fromLocalFile(path);
            }
            content->setUrls(urls);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(content);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        std::printf("dropped %d\n", int(action));
        std::fflush(stdout);
    }

    // The first paint follows the server's expose: the window is mapped where the
    // pointer will press, which a show event, sent before mapping, does not promise.
    void paintEvent(QPaintEvent*) override
    {
        if (m_announced || !windowHandle() || !windowHandle()->isExposed()) {
            return;
        }
        m_announced = true;
        std::printf("ready\n");
        std::fflush(stdout);
    }

private:
    QStringList m_arguments;
    bool m_announced = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() < 4) {
        return 2;
    }
    const int x = arguments.takeFirst().toInt();
    const int y = arguments.takeFirst().toInt();
    Source source(arguments);
    source.setGeometry(x, y, 200, 200);
    source.show();
    return QApplication::exec();
}
