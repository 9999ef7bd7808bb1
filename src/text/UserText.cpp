// SPDX-License-Identifier: MIT
#include "text/UserText.h"

#include <QCoreApplication>
#include <QLocale>

namespace brimlet {

// Keeps a sentence as its English source plus its arguments and builds the text only when asked.
// english() and translated() differ in the pattern they pass to filled(), which puts the arguments
// in by the order they were added.
UserText::UserText(const char* context, const char* source)
    : m_context(context)
    , m_source(source)
{
}

UserText& UserText::arg(const QString& value)
{
    m_arguments.append(value);
    return *this;
}

UserText& UserText::argSize(qint64 bytes, int precision)
{
    m_arguments.append(Size{bytes, precision});
    return *this;
}

QString UserText::english() const
{
    return filled(QString::fromUtf8(m_source));
}

QString UserText::translated() const
{
    if (isEmpty())
        return {};
    return filled(QCoreApplication::translate(m_context.constData(), m_source.constData()));
}

QString UserText::filled(const QString& pattern) const
{
    const QLocale locale;
    // One pass, so an argument that holds "%2" (an owner's type name) stays as it is.
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A marker is a percent sign and one digit, so "%12" reads as %1 followed by a plain 2. A
        // non-digit or the end of the pattern gives -1.
        const qsizetype number = i + 1 < pattern.size() ? pattern.at(i + 1).digitValue() : -1;
        // With one argument, "%2" is copied as it stands, and so is "%0".
        if (c != QLatin1Char('%') || number < 1 || number > m_arguments.size()) {
            text += c;
            continue;
        }
        const auto& argument = m_arguments.at(number - 1);
        if (const auto* plain = std::get_if<QString>(&argument))
            text += *plain;
        else {
            const Size size = std::get<Size>(argument);
            text += locale.formattedDataSize(size.bytes, size.precision, QLocale::DataSizeIecFormat);
        }
        // Steps over the digit too, which would otherwise be printed after the argument.
        ++i;
    }
    return text;
}

} // namespace brimlet
