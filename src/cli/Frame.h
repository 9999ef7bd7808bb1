// SPDX-License-Identifier: MIT
#pragma once

#include "clip/ClipLimits.h"

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace brimlet {

// One message on the single-instance socket, in either direction: a JSON object that says
// what is asked or answered, and for content frames the raw bytes that go with it (the
// standard input of "brimlet add"). On the wire:
//
//   "BRLT"  version:u8  kind:u8  0:u16  headerLength:u32be  bodyLength:u32be  header  body
//
// The header is UTF-8 JSON holding one object. Only content frames carry a body.
struct Frame {
    enum class Kind : quint8 { message = 0, content = 1 };

    static constexpr quint8 version = 1;
    static constexpr int prefixSize = 16;
    // Every frame's header, and the whole of a message frame.
    static constexpr qint64 maxMessageBytes = 64 * 1024;
    // The body of a content frame: the largest item a drop stores.
    static constexpr qint64 maxContentBytes = ClipLimits::maxContentBytes;

    Kind kind = Kind::message;
    QJsonObject header;
    QByteArray body;

    // The frame's bytes on the wire.
    QByteArray encode() const;
};

// Reads frames from a byte stream fed in pieces of any size. Pure: no I/O, no clock, so
// the socket code and the fuzz target share it. Refuses a frame as soon as its prefix
// shows it cannot be valid, before any of an oversized body is buffered.
class FrameParser final {
public:
    enum class Error {
        none,
        malformed,      // bad magic, kind or reserved bits; header not one JSON object; body on a message
        unknownVersion, // a version this build does not speak
        tooLong,        // over the limits above for its kind
    };

    // The bounds default to the ones a running copy enforces on requests.
    explicit FrameParser(qint64 maxMessageBytes = Frame::maxMessageBytes,
                         qint64 maxContentBytes = Frame::maxContentBytes);

    // Appends bytes. After an error everything is ignored.
    void feed(const QByteArray& bytes);
    // The next complete frame, or none while one is incomplete (or after an error).
    std::optional<Frame> next();
    // Why the stream was refused; none while it is well-formed.
    Error error() const { return m_error; }
    // Bytes buffered and not yet returned as a frame.
    qint64 buffered() const { return m_buffer.size(); }

    // A short, fixed word for an error, for replies and logs.
    static const char* errorName(Error error);

private:
    // Checks the prefix once it is complete; false sets m_error.
    bool checkPrefix();

    qint64 m_maxMessageBytes;
    qint64 m_maxContentBytes;
    QByteArray m_buffer;
    Error m_error = Error::none;
};

} // namespace brimlet
