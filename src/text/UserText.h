// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

// Makes a UserText and marks its source for lupdate, which the build tells to read this
// macro as QT_TRANSLATE_NOOP: both literals, the context first.
#define BRIMLET_TEXT(context, source) ::brimlet::UserText(context, source)

namespace brimlet {

// A sentence for a person made where no translation may be chosen (the model, the capture,
// the desktop layers): its English source, the context it is translated in, and its
// arguments, each put in at display time. The views show translated(); the command line,
// the logs and the status report read english(). Sizes follow the default locale in both,
// as the command line's dates do. Write each sentence whole with BRIMLET_TEXT; never join two.
class UserText {
public:
    UserText() = default;
    // The context and the English source, as BRIMLET_TEXT passes them.
    UserText(const char* context, const char* source);

    // The next argument (the first fills %1, the second %2): plain text (a key, a file or a
    // type name) as given.
    UserText& arg(const QString& value);
    // The next argument, a size in bytes, written the way limits are (1024-based units).
    UserText& argSize(qint64 bytes, int precision);

    // No sentence: where a QString would be empty.
    bool isEmpty() const { return m_source.isEmpty(); }
    // The sentence in English.
    QString english() const;
    // The sentence in the installed translation; English without one.
    QString translated() const;

    bool operator==(const UserText&) const = default;

private:
    struct Size {
        qint64 bytes = 0;
        int precision = 0;
        bool operator==(const Size&) const = default;
    };
    QString filled(const QString& pattern) const;

    QByteArray m_context;
    QByteArray m_source;
    QList<std::variant<QString, Size>> m_arguments;
};

} // namespace brimlet
