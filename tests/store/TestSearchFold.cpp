// SPDX-License-Identifier: MIT
#include "store/HistoryStore.h"
#include "store/SearchFold.h"
#include "support/store/RawSql.h"

#include <QtTest>

using namespace brimlet;

namespace {

// Runs brimlet_contains through SQL; a null QByteArray binds SQL NULL, anything else is read as
// text of exactly those bytes, so invalid UTF-8 reaches the function unchanged.
std::optional<qint64> contains(HistoryStore& store, const QByteArray& haystack, const QByteArray& needle)
{
    // A default-built QByteArray is null and becomes SQL NULL, while QByteArray("") is empty but
    // not null and reaches the function as zero-length text. SQLite's CAST from blob to TEXT
    // relabels the bytes without checking them, and CAST of NULL stays NULL.
    const auto bind = [](const QByteArray& bytes) {
        return bytes.isNull() ? Binding::text(std::nullopt) : Binding::blob(bytes);
    };
    std::optional<qint64> answer;
    const Result<void> result = RawSql::queryRows(store, "SELECT brimlet_contains(CAST(? AS TEXT), CAST(? AS TEXT))",
                                                  {bind(haystack), bind(needle)}, [&answer](const Row& row) {
                                                      answer = row.integer(0);
                                                      return Result<void>();
                                                  });
    // A failed query gives nullopt, which equals neither 0 nor 1, so an SQL error can't pass for a
    // plain "not found".
    return result ? answer : std::nullopt;
}

// The three-argument form: head as text, body as the blob it is stored as.
std::optional<qint64> containsJoined(HistoryStore& store, const QByteArray& head, const QByteArray& body,
                                     const QByteArray& needle)
{
    std::optional<qint64> answer;
    // The body has no CAST, so it arrives with blob type. Unlike contains(), this helper never
    // turns a null QByteArray into SQL NULL, so callers keep the NULL cases away from it.
    const Result<void> result =
        RawSql::queryRows(store, "SELECT brimlet_contains(CAST(? AS TEXT), ?, CAST(? AS TEXT))",
                          {Binding::blob(head), Binding::blob(body), Binding::blob(needle)}, [&answer](const Row& row) {
                              answer = row.integer(0);
                              return Result<void>();
                          });
    return result ? answer : std::nullopt;
}

} // namespace

// The search function's semantics: case- and diacritic-insensitive, compatibility forms
// folded, Turkic case rules under tr and az, everything else literal.
class TestSearchFold final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the test of the same name without _data and runs that test once
    // for each row added here.
    void containsFollowsSearchRules_data();
    void containsFollowsSearchRules();
    void foldsOnePieceAtATime();
    void findAgreesWithPlainSearch();
    void defaultLocaleChoosesRules();
    void needleIsFoldedOncePerStatement();
};

void TestSearchFold::containsFollowsSearchRules_data()
{
    // Column names and types must match the QFETCH calls in the test. Values are streamed in this
    // order and checked by type, hence the explicit QByteArray and qint64 wrappers in the rows.
    QTest::addColumn<QByteArray>("haystack");
    QTest::addColumn<QByteArray>("needle");
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("expected");

    const QString en = QStringLiteral("en");
    const QString tr = QStringLiteral("tr");
    QTest::newRow("Cafe in crème café") << QByteArray("crème café") << QByteArray("Cafe") << en << qint64(1);
    QTest::newRow("creme in Crème Brûlée") << QByteArray("Crème Brûlée") << QByteArray("creme") << en << qint64(1);
    QTest::newRow("accented needle, plain text")
        << QByteArray("creme brulee") << QByteArray("BRÛLÉE") << en << qint64(1);
    QTest::newRow("upper needle, lower text") << QByteArray("hello world") << QByteArray("WORLD") << en << qint64(1);
    QTest::newRow("lower needle, upper text") << QByteArray("HELLO WORLD") << QByteArray("o w") << en << qint64(1);
    // The folded needle "cremes" is one letter longer than the folded text "creme", so a matching
    // prefix is not enough.
    QTest::newRow("not there") << QByteArray("crème") << QByteArray("cremes") << en << qint64(0);
    // ß folds to two letters: "straße" becomes "strasse", the same as the folded "STRASSE". The
    // next row checks the opposite direction.
    QTest::newRow("ß finds ss") << QByteArray("STRASSE") << QByteArray("straße") << en << qint64(1);
    QTest::newRow("ss finds ß") << QByteArray("Große Straße") << QByteArray("strasse") << en << qint64(1);
    // The ligature is one code point that folds to "fi", so the needle "fin" matches across it and
    // the following n.
    QTest::newRow("ﬁ ligature in text") << QByteArray("ﬁnance") << QByteArray("FIN") << en << qint64(1);
    QTest::newRow("ﬁ ligature in needle") << QByteArray("office") << QByteArray("ﬁ") << en << qint64(1);
    QTest::newRow("full-width text") << QByteArray("ＡＢＣ１２３") << QByteArray("abc123") << en << qint64(1);
    QTest::newRow("full-width needle") << QByteArray("order abc123") << QByteArray("ＡＢＣ") << en << qint64(1);
    QTest::newRow("Greek final sigma") << QByteArray("οδός") << QByteArray("ΟΔΟΣ") << en << qint64(1);
    QTest::newRow("tr: İ finds i") << QByteArray("istanbul") << QByteArray("İSTANBUL") << tr << qint64(1);
    QTest::newRow("tr: I finds ı") << QByteArray("ısparta") << QByteArray("ISPARTA") << tr << qint64(1);
    QTest::newRow("tr: I misses i") << QByteArray("isparta") << QByteArray("ISPARTA") << tr << qint64(0);
    QTest::newRow("tr: ı misses i") << QByteArray("kil") << QByteArray("kıl") << tr << qint64(0);
    QTest::newRow("tr: mixed") << QByteArray("DİYARBAKIR") << QByteArray("diyarbakır") << tr << qint64(1);
    // A bare string literal is fine here because QTestData stores a const char* as a QString,
    // which is this column's type.
    QTest::newRow("az follows tr") << QByteArray("ISPARTA") << QByteArray("ısparta") << "az_AZ" << qint64(1);
    QTest::newRow("en: İ finds i") << QByteArray("istanbul") << QByteArray("İSTANBUL") << en << qint64(1);
    QTest::newRow("en: I finds i") << QByteArray("isparta") << QByteArray("ISPARTA") << en << qint64(1);
    QTest::newRow("en: ı misses i") << QByteArray("kil") << QByteArray("kıl") << en << qint64(0);
    QTest::newRow("100% literal") << QByteArray("got 100% of it") << QByteArray("100%") << en << qint64(1);
    // As a LIKE wildcard the percent sign would let this needle match "1000 items"; taken
    // literally it doesn't occur there.
    QTest::newRow("100% is no pattern") << QByteArray("1000 items") << QByteArray("100%") << en << qint64(0);
    QTest::newRow("underscore is no pattern") << QByteArray("a1b") << QByteArray("a_b") << en << qint64(0);
    QTest::newRow("emoji") << QByteArray("party 🎉 time") << QByteArray("🎉") << en << qint64(1);
    // The two emoji share their first three UTF-8 bytes and differ only in the last, so a partial
    // byte match must not count.
    QTest::newRow("other emoji") << QByteArray("party 🎉 time") << QByteArray("🎊") << en << qint64(0);
    QTest::newRow("emoji with skin tone") << QByteArray("ok 👍🏽") << QByteArray("👍") << en << qint64(1);
    // The literal is split because a hex escape takes every hex digit after it: unsplit, \xFF
    // would swallow the "cd". The needle spells U+FFFD out as its bytes EF BF BD.
    QTest::newRow("invalid UTF-8 reads as U+FFFD") << QByteArray("ab\xFF"
                                                                 "cd")
                                                   << QByteArray("b\xEF\xBF\xBD"
                                                                 "c")
                                                   << en << qint64(1);
    // A lead byte without its continuation and a byte that never occurs in UTF-8 both read as
    // U+FFFD, so different broken bytes match each other.
    QTest::newRow("invalid needle matches invalid text") << QByteArray("x\xC3"
                                                                       "y")
                                                         << QByteArray("\xFE") << en << qint64(1);
    QTest::newRow("invalid needle misses valid text") << QByteArray("xy") << QByteArray("\xFE") << en << qint64(0);
    // The explicit length keeps the b after the NUL; without it the constructor would stop at the
    // NUL and the text would be just "a".
    QTest::newRow("NUL inside text") << QByteArray("a\0b", 3) << QByteArray("B") << en << qint64(1);
    QTest::newRow("NULL haystack") << QByteArray() << QByteArray("a") << en << qint64(0);
    QTest::newRow("NULL needle") << QByteArray("a") << QByteArray() << en << qint64(0);
    QTest::newRow("both NULL") << QByteArray() << QByteArray() << en << qint64(0);
    // An empty needle finds nothing, unlike std::string::find, which reports a match at 0.
    QTest::newRow("empty needle") << QByteArray("a") << QByteArray("") << en << qint64(0);
    QTest::newRow("needle longer than text") << QByteArray("ab") << QByteArray("abc") << en << qint64(0);
}

void TestSearchFold::containsFollowsSearchRules()
{
    QFETCH(QByteArray, haystack);
    QFETCH(QByteArray, needle);
    QFETCH(QString, language);
    QFETCH(qint64, expected);
    // The case rules are chosen when the store is opened, so each row opens its own in-memory
    // store with its language.
    auto store = HistoryStore::open(QStringLiteral(":memory:"), language);
    QVERIFY(store);
    QCOMPARE(contains(**store, haystack, needle), std::optional<qint64>(expected));

    // Cut into a head and a body at any code point, the text is searched as one.
    if (haystack.isNull() || needle.isNull())
        return;
    // The bounds are inclusive, so the head is empty at the first cut and the body at the last.
    for (qsizetype cut = 0; cut <= haystack.size(); ++cut) {
        // Bytes of the form 10xxxxxx continue a code point, and cutting before one would leave two
        // invalid halves. "crème" has 6 bytes and is cut at 0, 1, 2, 4, 5 and 6, but not at 3,
        // inside the è. The size test comes first because there is no byte to read at the end.
        if (cut < haystack.size() && (static_cast<unsigned char>(haystack[cut]) & 0xC0) == 0x80)
            continue;
        // The expected answer is that of the uncut text, so a match lying across the cut must
        // still be found.
        QCOMPARE(containsJoined(**store, haystack.left(cut), haystack.mid(cut), needle),
                 std::optional<qint64>(expected));
    }
}

void TestSearchFold::foldsOnePieceAtATime()
{
    SearchFold fold;
    QCOMPARE(fold.fold("Crème Brûlée"), std::string("creme brulee"));
    // Long ASCII runs take the word-at-a-time path; every letter must still fold.
    const std::string ascii = "The Quick Brown Fox @[`{ Jumps Over 0123456789 ZAzaAZ";
    std::string lower = ascii;
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    // The characters @, [, ` and { sit directly outside A-Z and a-z in ASCII, so a range check off
    // by one would change them.
    QCOMPARE(fold.fold(ascii), lower);
    // A code point seen before folds the same from the remembered result.
    QCOMPARE(fold.fold("ÉÉé"), std::string("eee"));
    SearchFold turkic(SearchFold::CaseRules::turkic);
    QCOMPARE(turkic.fold("KILIÇ İZMİR"), std::string("kılıc izmir"));

    // Folding works per code point, so a long text folds to its pieces' folds joined, whichever
    // block of the word-at-a-time paths a special byte lands in.
    const std::array<std::string, 9> pieces{"a", "Q", "I", " ", "é", "İ", "ß", "\xFF", "ﬁ"};
    // The fixed seed makes each run use the same texts, so a failure can be repeated.
    QRandomGenerator random(7);
    for (const auto rules : {SearchFold::CaseRules::standard, SearchFold::CaseRules::turkic}) {
        SearchFold whole(rules);
        SearchFold single(rules);
        for (int round = 0; round < 200; ++round) {
            std::string text;
            std::string expected;
            // Lengths run from 0 to 119 pieces, so the empty text is covered too.
            const int length = random.bounded(120);
            for (int i = 0; i < length; ++i) {
                // Mostly ASCII letters, so long plain runs occur.
                const std::string& piece = pieces[random.bounded(10) < 7 ? random.bounded(2) : random.bounded(9)];
                // Seven draws in ten take "a" or "Q"; the rest pick among all nine pieces. The
                // expected text comes from the same fold applied to one piece at a time, so this
                // loop catches results that depend on position, while the fixed strings above pin
                // the actual values.
                text += piece;
                expected += single.fold(piece);
            }
            QCOMPARE(whole.fold(text), expected);
        }
    }
}

void TestSearchFold::findAgreesWithPlainSearch()
{
    // Small alphabets give many near-misses, long runs push the search onto its memmem fallback.
    QRandomGenerator random(42);
    const std::string alphabet = "abce \xC3\xA9z";
    for (int round = 0; round < 3000; ++round) {
        // Between 2 and 8 bytes of the alphabet are in use. Letters are drawn bytewise, so the two
        // bytes of é may appear apart; the search compares bytes and needs no valid UTF-8.
        const int alphabetSize = 2 + random.bounded(int(alphabet.size()) - 1);
        const auto randomText = [&](int length) {
            std::string text;
            for (int i = 0; i < length; ++i)
                text += alphabet[random.bounded(alphabetSize)];
            return text;
        };
        std::string haystack = randomText(random.bounded(round % 10 == 0 ? 20000 : 200));
        // The needle has 1 to 6 bytes and is never empty, since std::string::find and
        // SearchFold::find disagree on an empty needle.
        const std::string needle = randomText(1 + random.bounded(6));
        if (round % 3 == 0)
            haystack += needle; // a match at the very end
        const bool expected = haystack.find(needle) != std::string::npos;
        QVERIFY2(SearchFold::find(haystack, needle) == expected, needle.c_str());
    }
    // Nearly every position starts a near-miss for "bbc", whose only match is the last three
    // bytes. "bcb" never matches because nothing follows the single c.
    const std::string longMiss = std::string(50000, 'b') + "bbc";
    QVERIFY(SearchFold::find(longMiss, "bbc"));
    QVERIFY(!SearchFold::find(longMiss, "bcb"));
    QVERIFY(!SearchFold::find("abc", ""));
}

void TestSearchFold::defaultLocaleChoosesRules()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("tr_TR")));
    auto turkish = HistoryStore::open(QStringLiteral(":memory:"));
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    auto english = HistoryStore::open(QStringLiteral(":memory:"));
    // The default locale is process-wide, so it is restored before the first check that could
    // return early. The queries below run after that, so each store must have settled its rules
    // when it was opened.
    QLocale::setDefault(previous);
    QVERIFY(turkish && english);
    QCOMPARE(contains(**turkish, "ısparta", "ISPARTA"), std::optional<qint64>(1));
    QCOMPARE(contains(**english, "ısparta", "ISPARTA"), std::optional<qint64>(0));
}

void TestSearchFold::needleIsFoldedOncePerStatement()
{
    // One statement over many rows, the needle bound once: each row gets its own answer.
    auto store = HistoryStore::open(QStringLiteral(":memory:"), QStringLiteral("en"));
    QVERIFY(store);
    QList<qint64> answers;
    QVERIFY(RawSql::queryRows(**store,
                              "SELECT brimlet_contains(v, ?) FROM (SELECT 'Éclair' AS v UNION ALL SELECT 'pie' "
                              "UNION ALL SELECT NULL UNION ALL SELECT 'ECLAIRS')",
                              {Binding::text(QStringLiteral("éclair"))}, [&answers](const Row& row) {
                                  answers.append(row.integer(0));
                                  return Result<void>();
                              }));
    // Rows are compared in the order of the UNION ALL arms: "eclair" is in "eclair", not in "pie",
    // NULL counts as 0, and "eclairs" contains it.
    QCOMPARE(answers, (QList<qint64>{1, 0, 0, 1}));

    // A needle that changes from row to row is folded for each row, never taken from an earlier one.
    answers.clear();
    QVERIFY(RawSql::queryRows(**store,
                              "SELECT brimlet_contains(h, n) FROM (SELECT 'Crème' AS h, 'CREME' AS n "
                              "UNION ALL SELECT 'Crème', 'brulee' UNION ALL SELECT 'Brûlée', 'brulee')",
                              {}, [&answers](const Row& row) {
                                  answers.append(row.integer(0));
                                  return Result<void>();
                              }));
    // Had "creme" been kept from the first row, the answers would be 1, 1, 0 instead.
    QCOMPARE(answers, (QList<qint64>{1, 0, 1}));
}

// The generated main sets up a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestSearchFold)
#include "TestSearchFold.moc"
