/*
 * Feeds messages to detectLinks and compares the returned pieces, in order, by kind, shown text
 * and address to open. Well-formed messages come from a table of named cases that drives one
 * parameterised test. Messages with lone surrogates go through a loop in a second test, as UTF-16
 * literals, because a lone surrogate has no valid UTF-8 form. In the expected lists the shown
 * texts joined together give the message back, except that a www address gains its protocol and a
 * lower-case mailto prefix is dropped.
 */
#include "app/widgets/application/link_detection.h"

#include <gtest/gtest.h>

#include "tests/support/qt_printers.h"

namespace {

using Kind = LinkPiece::Kind;

// A plain piece expects an empty address.
LinkPiece plain(const char* text) {
  return {Kind::plain, QString::fromUtf8(text), {}};
}
// Shown text and address are the same string, so for a www address the added http prefix is
// expected on screen too, not just in what opens.
LinkPiece web(const char* address) {
  return {Kind::web, QString::fromUtf8(address), QString::fromUtf8(address)};
}
// Takes two strings because the opened address carries a mailto prefix that the shown text may
// lack.
LinkPiece email(const char* shown, const char* opens) {
  return {Kind::email, QString::fromUtf8(shown), QString::fromUtf8(opens)};
}

// The name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
struct Case {
  const char* name;
  const char* message;
  std::vector<LinkPiece> pieces;
};

class LinkDetectionTest : public testing::TestWithParam<Case> {};

// The whole vector is compared, so two neighbouring plain pieces merged into one, or an extra
// empty piece, would fail.
TEST_P(LinkDetectionTest, SplitsTheMessageIntoPlainTextAndLinks) {
  EXPECT_EQ(detectLinks(QString::fromUtf8(GetParam().message)), GetParam().pieces);
}

// A period that ends an address is a plain piece by itself, apart from the plain text after it.
// The two short http cases mark the minimum length: one character after the protocol is too few,
// while a letter and a blank are enough, and the address then runs on to the next white space.
INSTANTIATE_TEST_SUITE_P(
    Messages, LinkDetectionTest,
    testing::Values(
        Case{"Empty", "", {}},
        Case{"NoAddress", "Use 'brew install exiftool'.", {plain("Use 'brew install exiftool'.")}},
        Case{"TrailingPeriodStaysPlain",
             "Docs at https://exiftool.org. Then restart.",
             {plain("Docs at "), web("https://exiftool.org"), plain("."), plain(" Then restart.")}},
        Case{"InstallHintAcrossLines",
             "https://exiftool.org\nUse 'brew install exiftool' to install Exiftool.",
             {web("https://exiftool.org"),
              plain("\nUse 'brew install exiftool' to install Exiftool.")}},
        Case{"WwwFormGetsHttp",
             "see www.example.com now",
             {plain("see "), web("http://www.example.com"), plain(" now")}},
        Case{"WwwInCapitalsGetsHttpToo", "WWW.Example.com", {web("http://WWW.Example.com")}},
        Case{"ProtocolInAnyCaseIsKeptAsWritten",
             "HTTPS://Example.com/a?b=c#d",
             {web("HTTPS://Example.com/a?b=c#d")}},
        Case{"TwoAddressesOnOneLine",
             "https://a.example/x and www.b.example",
             {web("https://a.example/x"), plain(" and "), web("http://www.b.example")}},
        Case{"AtSignInsideAWebAddressIsNoEmail",
             "https://user@example.com/path",
             {web("https://user@example.com/path")}},
        Case{"LowerCaseMailtoIsHiddenButOpened",
             "write mailto:help@example.org",
             {plain("write "), email("help@example.org", "mailto:help@example.org")}},
        Case{"MailtoInOtherCaseStaysInTheAddress",
             "MAILTO:help@example.org",
             {email("MAILTO:help@example.org", "mailto:MAILTO:help@example.org")}},
        Case{"WebAndEmailOnOneLine",
             "Go to https://x.org or mail a.b+c@mail.example.co.",
             {plain("Go to "), web("https://x.org"), plain(" or mail "),
              email("a.b+c@mail.example.co", "mailto:a.b+c@mail.example.co"), plain(".")}},
        Case{"FirstCharacterAfterTheProtocolMustNotBeAPeriod",
             "https://.hidden",
             {plain("https://.hidden")}},
        // The character after the first may be anything, white space included.
        Case{"SecondCharacterIsAnyCharacter", "http://x y", {web("http://x y")}},
        Case{"TooShortForAWebAddress", "http://x", {plain("http://x")}},
        Case{"UnicodeSpaceEndsAnAddress",
             "www.a.example\u00a0next",
             {web("http://www.a.example"), plain("\u00a0next")}},
        Case{"NextLineIsWhiteSpace",
             "www.a.example\u0085next",
             {web("http://www.a.example"), plain("\u0085next")}},
        Case{"ByteOrderMarkIsNoWhiteSpace",
             "www.a.example\ufeffnext",
             {web("http://www.a.example\ufeffnext")}},
        Case{"DomainNeedsTwoLetterEnding", "me@host.x", {plain("me@host.x")}}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// Half a character (a lone UTF-16 surrogate, as a message may carry from a
// broken file name) neither hides the links elsewhere nor is lost.
TEST(LinkDetectionWithBrokenCharactersTest, FindsEveryLinkAndKeepsEveryUnit) {
  // The default address is empty, which is what a plain piece expects.
  const auto piece = [](Kind kind, const char16_t* text, const char16_t* url = u"") {
    return LinkPiece{kind, QString::fromUtf16(text), QString::fromUtf16(url)};
  };
  // The loop below has no test name for each case, so the name is printed with a failed comparison
  // instead.
  struct BrokenCase {
    const char* name;
    const char16_t* message;
    std::vector<LinkPiece> pieces;
  };
  // Where the letter a follows \xD800 the literal is split in two: a hex escape takes in all hex
  // digits after it, and a is one of them.
  const BrokenCase cases[] = {
      {"HighSurrogateBeforeALink",
       u"\xD800 see https://x.org",
       {piece(Kind::plain, u"\xD800 see "), piece(Kind::web, u"https://x.org", u"https://x.org")}},
      {"LowSurrogateAfterAnEmail",
       u"mail a@b.org \xDC00",
       {piece(Kind::plain, u"mail "), piece(Kind::email, u"a@b.org", u"mailto:a@b.org"),
        piece(Kind::plain, u" \xDC00")}},
      {"PairInTheWrongOrderBeforeAWwwAddress",
       u"\xDC00\xD800www.a.example",
       {piece(Kind::plain, u"\xDC00\xD800"),
        piece(Kind::web, u"http://www.a.example", u"http://www.a.example")}},
      // Inside an address it counts as a character that is no white space;
      // the address keeps its own protocol.
      {"InsideAnAddress",
       u"https://x.org/\xD800"
       u"a b",
       {piece(Kind::web,
              u"https://x.org/\xD800"
              u"a",
              u"https://x.org/\xD800"
              u"a"),
        piece(Kind::plain, u" b")}},
      // A whole pair is one character, kept in the address.
      {"WholePairInAnAddress",
       u"https://x.org/\xD83D\xDE00 \xD800",
       {piece(Kind::web, u"https://x.org/\xD83D\xDE00", u"https://x.org/\xD83D\xDE00"),
        piece(Kind::plain, u" \xD800")}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after one has failed.
  for (const BrokenCase& c : cases) {
    EXPECT_EQ(detectLinks(QString::fromUtf16(c.message)), c.pieces) << c.name;
  }
}

}  // namespace
