// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// The real brimlet executable with private XDG folders, run as a script would run it.
class BrimletProcess final {
public:
    // What one run printed and how it ended.
    struct Outcome {
        // Stays -1 when the program does not start, runs past the timeout or crashes. A normal
        // exit on Unix gives 0 to 255, so the value cannot be confused with one.
        int exitCode = -1;
        QByteArray output;
        QByteArray errors;
    };

    BrimletProcess()
    {
        QDir root(m_home.path());
        root.mkpath(QStringLiteral("run"));
        // The XDG rules want the runtime directory open to its owner alone; execute permission is
        // what allows entering it.
        QFile::setPermissions(root.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        // A value left in the developer's shell would add diagnostics to the error output that
        // tests compare.
        m_environment.remove(QStringLiteral("BRIMLET_DEBUG"));
    }

    static QString executable() { return QStringLiteral(BRIMLET_EXECUTABLE); }

    // Changes count for later runs, as run() hands the current environment to each new process.
    QProcessEnvironment& environment() { return m_environment; }
    QString runtimeDirectory() const { return m_home.filePath(QStringLiteral("run")); }
    // Tests use these paths to open the files directly, so they have to match what the executable
    // derives from the folders set above.
    QString databasePath() const { return m_home.filePath(QStringLiteral("data/Brimlet/History.sqlite3")); }
    QString preferencesPath() const { return m_home.filePath(QStringLiteral("config/Brimlet/Brimlet.conf")); }
    QString socketPath() const { return m_home.filePath(QStringLiteral("run/me.zembrolastine.brimlet.socket")); }
    QString lockPath() const { return m_home.filePath(QStringLiteral("run/me.zembrolastine.brimlet.lock")); }

    // Runs one command to its end, with the input on standard input.
    Outcome run(const QStringList& arguments, const QByteArray& input = {}, int timeoutMs = 20000) const
    {
        QProcess process;
        process.setProcessEnvironment(m_environment);
        process.start(executable(), arguments);
        Outcome outcome;
        if (!process.waitForStarted(timeoutMs)) {
            return outcome;
        }
        process.write(input);
        // Signals end of input, without which a command that reads standard input to its end would
        // wait until the timeout.
        process.closeWriteChannel();
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            // Collects the killed process before the QProcess is destroyed.
            process.waitForFinished();
            return outcome;
        }
        // The exit code means nothing after a crash, so that case is reported as -1.
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.output = process.readAllStandardOutput();
        outcome.errors = process.readAllStandardError();
        return outcome;
    }

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
};
