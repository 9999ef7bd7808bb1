// SPDX-License-Identifier: MIT
#include "FrameBytes.h"
#include "cli/Frame.h"

#include <QJsonObject>
#include <QTest>

using namespace brimlet;
using brimlet::testing::framePrefix;

// The framed requests and replies of the single-instance socket, parsed from bytes that
// arrive in any pieces, and refused as early as their prefix allows.
class TestFrame final : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void bytesMayArriveOneByOne();
    void framesFollowEachOther();
    void badFramesAreRefused_data();
    void badFramesAreRefused();
    void oversizedFramesAreRefusedFromTheirPrefix_data();
    void oversizedFramesAreRefusedFromTheirPrefix();
    void contentUpToTheDropLimitIsTaken();
};

namespace {

// The header is the same for every kind and holds one string and one number. The body stays empty
// unless a test passes one, because a message frame with a body is refused.
Frame sample(Frame::Kind kind, const QByteArray& body = {})
{
    return Frame{kind, QJsonObject{{QStringLiteral("request"), QStringLiteral("add")}, {QStringLiteral("n"), 3}}, body};
}

} // namespace

void TestFrame::roundTrip_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("message") << int(Frame::Kind::message) << QByteArray();
    QTest::newRow("empty content") << int(Frame::Kind::content) << QByteArray();
    // The explicit length matters: built from a plain C string, the array would end at the leading
    // zero byte and the row would repeat the empty one.
    QTest::newRow("binary content") << int(Frame::Kind::content) << QByteArray("\0\xff\x01BRLT", 7);
}

void TestFrame::roundTrip()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, body);
    const Frame frame = sample(Frame::Kind(kind), body);
    FrameParser parser;
    parser.feed(frame.encode());
    const std::optional<Frame> parsed = parser.next();
    QVERIFY(parsed);
    QCOMPARE(int(parsed->kind), kind);
    QCOMPARE(parsed->header, frame.header);
    QCOMPARE(parsed->body, body);
    QCOMPARE(parser.error(), FrameParser::Error::none);
    // Nothing may be left in the buffer, or the next frame on the same stream would start in the
    // wrong place.
    QCOMPARE(parser.buffered(), 0);
    QVERIFY(!parser.next());
}

void TestFrame::bytesMayArriveOneByOne()
{
    const QByteArray bytes = sample(Frame::Kind::content, "payload").encode();
    FrameParser parser;
    // The loop stops one byte short, so every incomplete beginning of the frame, cuts inside the
    // prefix and the header included, must count as unfinished and not as an error.
    for (qsizetype i = 0; i < bytes.size() - 1; ++i) {
        parser.feed(bytes.mid(i, 1));
        QVERIFY(!parser.next());
        QCOMPARE(parser.error(), FrameParser::Error::none);
    }
    parser.feed(bytes.right(1));
    const std::optional<Frame> parsed = parser.next();
    QVERIFY(parsed);
    QCOMPARE(parsed->body, QByteArray("payload"));
}

void TestFrame::framesFollowEachOther()
{
    FrameParser parser;
    // Both frames arrive in one feed, so the first next() must take its own bytes and leave the
    // second frame whole.
    parser.feed(sample(Frame::Kind::message).encode() + sample(Frame::Kind::content, "two").encode());
    QVERIFY(parser.next());
    const std::optional<Frame> second = parser.next();
    QVERIFY(second);
    QCOMPARE(second->body, QByteArray("two"));
    QVERIFY(!parser.next());
}

void TestFrame::badFramesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("error");
    const int malformed = int(FrameParser::Error::malformed);
    QTest::newRow("plain text") << QByteArray("delete everything\n") << malformed;
    // One wrong byte is enough: the parser may not wait for a whole prefix before it refuses.
    QTest::newRow("wrong magic in first byte") << QByteArray("X") << malformed;
    QTest::newRow("http") << QByteArray("GET / HTTP/1.1\r\n\r\n") << malformed;
    // The arguments are version, kind, header length and body length, with the reserved bytes as
    // an optional fifth. Each row below breaks one of them and keeps the others valid, so that one
    // check is what refuses it.
    QTest::newRow("future version") << framePrefix(2, 0, 2, 0) + "{}" << int(FrameParser::Error::unknownVersion);
    QTest::newRow("version zero") << framePrefix(0, 0, 2, 0) + "{}" << int(FrameParser::Error::unknownVersion);
    QTest::newRow("unknown kind") << framePrefix(1, 7, 2, 0) + "{}" << malformed;
    QTest::newRow("reserved bits set") << framePrefix(1, 0, 2, 0, QByteArray("\0\1", 2)) + "{}" << malformed;
    QTest::newRow("empty header") << framePrefix(1, 0, 0, 0) << malformed;
    // The lengths match the bytes that follow, 2 for the braces and 3 for abc, so only the kind
    // makes this frame wrong.
    QTest::newRow("body on a message") << framePrefix(1, 0, 2, 3) + "{}abc" << malformed;
    QTest::newRow("header not JSON") << framePrefix(1, 0, 5, 0) + "hello" << malformed;
    QTest::newRow("header an array") << framePrefix(1, 0, 2, 0) + "[]" << malformed;
    // The announced 5 bytes are all there, so the parser must report broken JSON and not wait for
    // more input.
    QTest::newRow("header truncated JSON") << framePrefix(1, 0, 5, 0) + "{\"a\":" << malformed;
}

void TestFrame::badFramesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, error);
    FrameParser parser;
    parser.feed(bytes);
    QVERIFY(!parser.next());
    QCOMPARE(int(parser.error()), error);
    // Nothing more is taken once the stream was refused.
    parser.feed(sample(Frame::Kind::message).encode());
    QVERIFY(!parser.next());
}

void TestFrame::oversizedFramesAreRefusedFromTheirPrefix_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("headerLength");
    QTest::addColumn<quint32>("bodyLength");
    QTest::newRow("message of 10 MB") << int(Frame::Kind::message) << quint32(10'000'000) << quint32(0);
    // The prefix counts towards the message limit: with this header the frame is exactly one byte
    // longer than maxMessageBytes.
    QTest::newRow("header just over 64 KiB")
        << int(Frame::Kind::message) << quint32(Frame::maxMessageBytes - Frame::prefixSize + 1) << quint32(0);
    QTest::newRow("content over the drop limit")
        << int(Frame::Kind::content) << quint32(2) << quint32(Frame::maxContentBytes + 1);
    // The largest length the field can hold, 4294967295. It is negative if squeezed into a signed
    // 32-bit integer, and would then slip under a limit.
    QTest::newRow("content claiming 4 GiB") << int(Frame::Kind::content) << quint32(2) << quint32(0xffffffff);
}

void TestFrame::oversizedFramesAreRefusedFromTheirPrefix()
{
    QFETCH(int, kind);
    QFETCH(quint32, headerLength);
    QFETCH(quint32, bodyLength);
    FrameParser parser;
    parser.feed(framePrefix(1, quint8(kind), headerLength, bodyLength));
    // There is no next() before this check, so feed() itself has to judge the lengths as soon as
    // the prefix is complete.
    QCOMPARE(parser.error(), FrameParser::Error::tooLong);
    // A refused stream may not go on filling memory: after a million more bytes the buffer still
    // holds no more than a prefix.
    parser.feed(QByteArray(1'000'000, '{'));
    QVERIFY(parser.buffered() <= Frame::prefixSize);
}

void TestFrame::contentUpToTheDropLimitIsTaken()
{
    // Exactly the limit, one byte less than the refused row above. The header comes on top, so it
    // does not count against the body's limit.
    const QByteArray body(int(Frame::maxContentBytes), 'i');
    FrameParser parser;
    parser.feed(sample(Frame::Kind::content, body).encode());
    const std::optional<Frame> parsed = parser.next();
    QVERIFY(parsed);
    QCOMPARE(parsed->body.size(), body.size());
}

QTEST_APPLESS_MAIN(TestFrame)
#include "TestFrame.moc"
