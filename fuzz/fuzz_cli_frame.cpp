// SPDX-License-Identifier: MIT
// The single-instance socket's frames, fed in pieces of every size under small bounds and
// under the real ones: the frames and the verdict do not depend on how the bytes arrive,
// a refused stream stays refused, at most one frame within the bounds is ever buffered,
// and every frame read back encodes to bytes that read back as the same frame.
#include "FuzzSupport.h"
#include "cli/Frame.h"

#include <QJsonDocument>

#include <vector>

namespace {

using brimlet::Frame;
using brimlet::FrameParser;
using brimlet::fuzz::check;

struct Outcome {
    std::vector<Frame> frames;
    FrameParser::Error error = FrameParser::Error::none;
};

bool sameFrame(const Frame& a, const Frame& b)
{
    return a.kind == b.kind && a.header == b.header && a.body == b.body;
}

// Feeds the input in pieces of the given size (0: all at once), taking frames as they
// complete, and checks what holds at every step.
Outcome parse(const QByteArray& input, qsizetype piece, qint64 maxMessage, qint64 maxContent)
{
    FrameParser parser(maxMessage, maxContent);
    Outcome outcome;
    const qsizetype step = piece > 0 ? piece : std::max<qsizetype>(input.size(), 1);
    for (qsizetype offset = 0; offset < input.size(); offset += step) {
        const bool refused = parser.error() != FrameParser::Error::none;
        const qint64 before = parser.buffered();
        parser.feed(input.mid(offset, step));
        if (refused) {
            check(parser.error() == outcome.error && parser.buffered() == before);
            check(!parser.next());
            continue;
        }
        while (std::optional<Frame> frame = parser.next()) {
            check(parser.error() == FrameParser::Error::none || parser.buffered() > 0);
            outcome.frames.push_back(std::move(*frame));
        }
        outcome.error = parser.error();
        if (outcome.error == FrameParser::Error::none)
            check(parser.buffered() <= maxMessage + maxContent);
        else
            check(!parser.next() && parser.error() == outcome.error);
    }
    return outcome;
}

void checkFrame(const Frame& frame, qint64 maxMessage, qint64 maxContent)
{
    const QByteArray encoded = frame.encode();
    const qint64 headerLength = encoded.size() - Frame::prefixSize - frame.body.size();
    if (frame.kind == Frame::Kind::message)
        check(frame.body.isEmpty());
    // The compact header may be shorter than the one received but never longer than the
    // bound allowed; a body comes back whole.
    check(frame.body.size() <= maxContent);
    FrameParser parser(std::max(maxMessage, Frame::prefixSize + headerLength), maxContent);
    parser.feed(encoded);
    const std::optional<Frame> again = parser.next();
    check(again && sameFrame(*again, frame));
    check(parser.error() == FrameParser::Error::none && parser.buffered() == 0);
    check(again->encode() == encoded);
}

void run(const QByteArray& input, qint64 maxMessage, qint64 maxContent)
{
    const Outcome whole = parse(input, 0, maxMessage, maxContent);
    for (const qsizetype piece : {1, 3, 16, 17, 4096}) {
        const Outcome pieces = parse(input, piece, maxMessage, maxContent);
        check(pieces.error == whole.error && pieces.frames.size() == whole.frames.size());
        for (std::size_t i = 0; i < whole.frames.size(); ++i)
            check(sameFrame(pieces.frames[i], whole.frames[i]));
    }
    for (const Frame& frame : whole.frames)
        checkFrame(frame, maxMessage, maxContent);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    brimlet::fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = brimlet::fuzz::bytes(data, size);
    run(input, 64, 256);
    run(input, Frame::maxMessageBytes, Frame::maxContentBytes);
    return 0;
}
