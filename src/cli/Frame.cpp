// SPDX-License-Identifier: MIT
#include "cli/Frame.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace brimlet {

namespace {

// Turns a Frame into bytes and a byte stream back into frames. feed appends to one buffer and
// checks the prefix at once; next waits for the whole frame, parses its header, cuts it from the
// buffer and checks the prefix of what follows. The first error sticks: feed then ignores input
// and next returns nothing, so a refused stream needs a new parser.
constexpr char magic[4] = {'B', 'R', 'L', 'T'};

// Needs four bytes from offset on; the callers first make sure that the whole prefix is buffered.
quint32 readBigEndian(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    char encoded[4];
    qToBigEndian(value, encoded);
    bytes.append(encoded, 4);
}

} // namespace

// A message with the header {"status":0} takes 28 bytes: the 16 of the prefix, with 12 as header
// length and 0 as body length, then 12 of JSON.
QByteArray Frame::encode() const
{
    const QByteArray json = QJsonDocument(header).toJson(QJsonDocument::Compact);
    QByteArray bytes;
    bytes.reserve(prefixSize + json.size() + body.size());
    bytes.append(magic, 4);
    bytes.append(char(version));
    bytes.append(char(kind));
    bytes.append(2, '\0');
    appendBigEndian(bytes, quint32(json.size()));
    // A body set on a message frame is left out and counted as 0, because the parser refuses a
    // message that announces one.
    appendBigEndian(bytes, kind == Kind::content ? quint32(body.size()) : 0U);
    bytes.append(json);
    if (kind == Kind::content) {
        bytes.append(body);
    }
    return bytes;
}

FrameParser::FrameParser(qint64 maxMessageBytes, qint64 maxContentBytes)
    : m_maxMessageBytes(maxMessageBytes)
    , m_maxContentBytes(maxContentBytes)
{
}

void FrameParser::feed(const QByteArray& bytes)
{
    if (m_error != Error::none) {
        return;
    }
    m_buffer.append(bytes);
    // Refuse early: a peer that claims 4 GiB is turned away after 16 bytes, not after them.
    checkPrefix();
}

bool FrameParser::checkPrefix()
{
    const qsizetype seen = std::min<qsizetype>(m_buffer.size(), Frame::prefixSize);
    // Compares only the magic bytes that have arrived, so "BR" passes for now while "BX" is
    // refused after two bytes.
    if (std::memcmp(m_buffer.constData(), magic, size_t(std::min<qsizetype>(seen, 4))) != 0) {
        m_error = Error::malformed;
        return false;
    }
    if (seen < Frame::prefixSize) {
        return true;
    }
    if (quint8(m_buffer[4]) != Frame::version) {
        m_error = Error::unknownVersion;
        return false;
    }
    const quint8 kind = quint8(m_buffer[5]);
    // Refusing kinds above content here keeps the cast to Frame::Kind in next within the enum.
    if (kind > quint8(Frame::Kind::content) || m_buffer[6] != '\0' || m_buffer[7] != '\0') {
        m_error = Error::malformed;
        return false;
    }
    // The 32-bit lengths are widened to 64 bits, so adding the prefix to the largest one cannot
    // wrap round and slip under the limit.
    const qint64 headerLength = readBigEndian(m_buffer, 8);
    const qint64 bodyLength = readBigEndian(m_buffer, 12);
    if (headerLength == 0 || (kind == quint8(Frame::Kind::message) && bodyLength != 0)) {
        m_error = Error::malformed;
        return false;
    }
    const qint64 bodyLimit = kind == quint8(Frame::Kind::content) ? m_maxContentBytes : 0;
    // The message limit counts the prefix too: with 65536 bytes allowed, a header may have at most
    // 65520.
    if (Frame::prefixSize + headerLength > m_maxMessageBytes || bodyLength > bodyLimit) {
        m_error = Error::tooLong;
        return false;
    }
    return true;
}

std::optional<Frame> FrameParser::next()
{
    if (m_error != Error::none || m_buffer.size() < Frame::prefixSize || !checkPrefix()) {
        return std::nullopt;
    }
    const qint64 headerLength = readBigEndian(m_buffer, 8);
    const qint64 bodyLength = readBigEndian(m_buffer, 12);
    const qint64 total = Frame::prefixSize + headerLength + bodyLength;
    if (m_buffer.size() < total) {
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(m_buffer.mid(Frame::prefixSize, qsizetype(headerLength)), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        m_error = Error::malformed;
        return std::nullopt;
    }
    Frame frame;
    frame.kind = Frame::Kind(quint8(m_buffer[5]));
    frame.header = document.object();
    frame.body = m_buffer.mid(qsizetype(Frame::prefixSize + headerLength), qsizetype(bodyLength));
    m_buffer.remove(0, qsizetype(total));
    // Bytes of a following frame were not checked when they were fed, as the prefix check looks
    // only at the start of the buffer. An error found here does not withhold the frame already
    // taken out.
    if (!m_buffer.isEmpty()) {
        checkPrefix();
    }
    return frame;
}

const char* FrameParser::errorName(Error error)
{
    switch (error) {
    case Error::none:
        return "none";
    case Error::malformed:
        return "malformed";
    case Error::unknownVersion:
        return "unknown-version";
    case Error::tooLong:
        return "too-long";
    }
    return "malformed";
}

} // namespace brimlet
