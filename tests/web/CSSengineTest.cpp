// The style sheet engine: reading any typed text, writing the sheet back, lookups, edits by
// position and colour values.
#include "web/CSSengine.h"
#include "platform/Listbox.h"
#include "support/QStringPrinter.h"
#include "web/WebTemplates.h"

#include <QLabel>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// A list in one line: rules joined by " // ", each "selector|comment|name=value;name=value".
QString describe(const QList<StyleClass>& rules)
{
    QStringList out;
    for (const StyleClass& r : rules) {
        QStringList decls;
        for (qsizetype i = 0; i < r.properties.size(); ++i)
            decls << r.properties[i] + QLatin1Char('=') + r.values.value(i);
        out << r.name + QLatin1Char('|') + r.comment + QLatin1Char('|') + decls.join(';');
    }
    return out.join(QStringLiteral(" // "));
}

StyleClass rule(const QString& name, const QString& comment, const QStringList& props,
                const QStringList& values)
{
    StyleClass r;
    r.name = name;
    r.comment = comment;
    r.properties = props;
    r.values = values;
    return r;
}

} // namespace

TEST(CSSengineTest, WritesTheSheetInItsTextForm)
{
    const QList<StyleClass> rules{
        rule(".title", "Page title", {"color", "background-color"}, {"#FFFFFF", "#E1E1E1"}),
        rule("TH", "", {"color"}, {"#000000"}),
    };
    EXPECT_EQ(CSSengine::WriteStyles(rules), "/* Page title */\n"
                                             ".title {\n"
                                             "\tcolor: #FFFFFF;\n"
                                             "\tbackground-color: #E1E1E1;\n"
                                             "}\n"
                                             "/*  */\n"
                                             "TH {\n"
                                             "\tcolor: #000000;\n"
                                             "}\n");
    EXPECT_EQ(CSSengine::WriteStyles({}), "");
    EXPECT_EQ(CSSengine::WriteStyles({rule("p", "", {}, {})}), "/*  */\np {\n}\n");
}

TEST(CSSengineTest, TextInTheWritersFormReadsBackExactly)
{
    const QList<StyleClass> lists[] = {
        {},
        {rule(".title", "Page title", {"color", "background-color"}, {"#FFFFFF", "#E1E1E1"}),
         rule("TH", "", {"color"}, {"#000000"})},
        // Empty pieces, repeats, a value holding ":", several selectors, other scripts and
        // other kinds of space inside a value.
        {rule("", "", {}, {}),
         rule("h1, h2 > a:hover", "Überschrift — heading", {"", "x"}, {"", ""}),
         rule(".a", "two  words", {"background", "color", "color"},
              {"url(http://example.org/a.png)", "red", QString::fromUtf8("#FFF\u00A0")}),
         rule(".a", "again", {"font-family"}, {"\"Times New Roman\", serif"})},
    };
    for (const QList<StyleClass>& list : lists) {
        const QString text = CSSengine::WriteStyles(list);
        QList<StyleClass> read = CSSengine::ReadStyles(text);
        // Runs of spaces inside a text come back as one.
        QList<StyleClass> expected = list;
        for (StyleClass& r : expected)
            r.comment.replace(QStringLiteral("  "), QStringLiteral(" "));
        EXPECT_EQ(describe(read), describe(expected));
        EXPECT_EQ(CSSengine::WriteStyles(read), CSSengine::WriteStyles(expected));
    }

    // The built-in sheet is in the writer's form, so loading and saving it changes nothing.
    const QString builtIn = WebTemplates::BuiltIn(WebTemplates::kStyleSheet);
    ASSERT_FALSE(builtIn.isEmpty());
    CSSengine::LoadStylesFromText(builtIn);
    EXPECT_EQ(CSSengine::SaveStylesToString(), builtIn);
}

TEST(CSSengineTest, ReadsWhateverAUserTypes)
{
    struct Case {
        const char* text;
        const char* rules;
    };
    const Case cases[] = {
        {"", ""},
        {"no rules here; a: b", ""},
        // Line ends of any kind, tabs or spaces, declarations on one line or several.
        {"/* T */\r\n.title {\r\n\tcolor: red;\r\n}\r\n", ".title|T|color=red"},
        {"/* T */\r.title {\r  color: red;\r}\r", ".title|T|color=red"},
        {"/* T */ .title { color : red ;background-color:   blue; }",
         ".title|T|color=red;background-color=blue"},
        // No space before "{" or "*/", no ";" after the last declaration, empty declarations.
        {"/*T*/td{color:red}", "td|T|color=red"},
        {"  .a  {  color :  red ;;  ; font-weight: bold  }", ".a||color=red;font-weight=bold"},
        // Line ends are dropped, not turned into spaces.
        {"h1,\nh2 { color: red; }", "h1,h2||color=red"},
        {"p { font-family: Times\nRoman; }", "p||font-family=TimesRoman"},
        {"/* a comment\nover lines */ p { }", "p|a commentover lines|"},
        // A value is split at its first ":" only.
        {".a { background: url(http://x.org/y.png); }", ".a||background=url(http://x.org/y.png)"},
        {"q { content: \"a:b:c\"; }", "q||content=\"a:b:c\""},
        // A declaration without ":" keeps its text as the property's name.
        {".a { color red; }", ".a||color red="},
        // Text before a rule: dropped ahead of a comment, else the front of the selector.
        {"junk /* c */ .a { x: y; }", ".a|c|x=y"},
        {"@import url(\"x.css\");\n.a { x: y; }", "@import url(\"x.css\");.a||x=y"},
        {"/* one */ /* two */ p { }", "/* two */ p|one|"},
        // Comments inside a block or holding braces, text after the last rule.
        {".a { color: red; /* inner; {note} */ margin: 0; }", ".a||color=red;margin=0"},
        {"/* { */ .a { x: 1; } /* } */ .b { y: 2; } trailing /* c */", ".a|{|x=1 // .b|}|y=2"},
        // A missing "}" ends the rule at the end of the text; stray ones belong to no rule.
        {".a { color: red;", ".a||color=red"},
        {".a { x: 1; }} ; .b { y: 2; }", ".a||x=1 // .b||y=2"},
        {"/* unclosed .a { color: red; }", ""},
        {"@media print { .a { color: red; } }", "@media print||.a { color=red"},
        {"a { : ; }", "a||="},
        {"\x03"
         "a\tb { c:\td; }",
         "ab||c=d"},
        {"a{}b{}{}", "a|| // b|| // ||"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(CSSengine::ReadStyles(QString::fromUtf8(c.text))),
                  QString::fromUtf8(c.rules))
            << c.text;

    // Random text over the characters that matter never breaks the reader, and every rule
    // keeps one value per property.
    const QString alphabet = QStringLiteral("ab :;{}/*#\n\t\r\x03");
    QRandomGenerator random(18);
    for (int i = 0; i < 3000; ++i) {
        QString text;
        const int n = random.bounded(40);
        for (int k = 0; k < n; ++k)
            text += alphabet[random.bounded(int(alphabet.size()))];
        for (const StyleClass& r : CSSengine::ReadStyles(text))
            ASSERT_EQ(r.properties.size(), r.values.size()) << text.toStdString();
    }
}

TEST(CSSengineTest, LooksUpTheFirstRuleThatHasTheProperty)
{
    CSSengine::LoadStylesFromText(".oddRow { color: black; }\n"
                                  ".oddrow { background-color: #FFFFFF; background-color: #EEE; }\n"
                                  ".ODDROW { background-color: #111111; }\n");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".ODDROW", "BACKGROUND-COLOR"), "#EEE");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".oddRow", "color"), "black");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".oddRow", "margin"), "");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".missing", "color"), "");

    const QString before = CSSengine::SaveStylesToString();
    CSSengine::ReplaceStyleValue(".missing", "color", "red");
    CSSengine::ReplaceStyleValue(".oddRow", "margin", "0");
    EXPECT_EQ(CSSengine::SaveStylesToString(), before);

    CSSengine::ReplaceStyleValue(".oddROW", "background-color", "#222222");
    EXPECT_EQ(describe(CSSengine::styles()),
              ".oddRow||color=black // "
              ".oddrow||background-color=#FFFFFF;background-color=#222222 // "
              ".ODDROW||background-color=#111111");
}

TEST(CSSengineTest, EditsByPosition)
{
    CSSengine::LoadStylesFromText("a { x: 1; } b { y: 2; z: 3; } c { }");
    CSSengine::DeleteStyle(0);
    EXPECT_EQ(describe(CSSengine::styles()), "b||y=2;z=3 // c||");
    CSSengine::AddStyle("b");
    CSSengine::AddProperty(0, "y", "9");
    CSSengine::ChangePropertyValue(0, 1, "30");
    CSSengine::DeleteProperty(0, 0);
    EXPECT_EQ(describe(CSSengine::styles()), "b||z=30;y=9 // c|| // b||");
    EXPECT_EQ(CSSengine::ReturnStyleValue("b", "y"), "9");

    // Positions outside the list or the rule change nothing.
    const QString before = CSSengine::SaveStylesToString();
    CSSengine::DeleteStyle(-1);
    CSSengine::DeleteStyle(3);
    CSSengine::AddProperty(3, "p", "v");
    CSSengine::DeleteProperty(0, 2);
    CSSengine::DeleteProperty(-1, 0);
    CSSengine::ChangePropertyValue(1, 0, "v");
    CSSengine::ChangePropertyValue(0, -1, "v");
    EXPECT_EQ(CSSengine::SaveStylesToString(), before);
}

TEST(CSSengineTest, FillsTheStyleWindowsLists)
{
    Listbox names;
    names.SetColumnCount(1);
    Listbox props;
    props.SetColumnCount(2);
    QLabel comment(QStringLiteral("instructions"));

    CSSengine::LoadStylesFromText("/* Heading */ TH { color: #000; margin: 0; } td { }");
    CSSengine::LoadListbox(&names);
    ASSERT_EQ(names.ListCount(), 2);
    EXPECT_EQ(names.Cell(1, 0), "td");

    for (qint64 outside : {qint64(-1), qint64(2)}) {
        props.AddRow(QStringList{"old", "row"});
        CSSengine::LoadStyleProperties(outside, &props, &comment);
        EXPECT_EQ(props.ListCount(), 0);
        EXPECT_EQ(comment.text(), "instructions");
    }
    CSSengine::LoadStyleProperties(0, &props, &comment);
    ASSERT_EQ(props.ListCount(), 2);
    EXPECT_EQ(props.Cell(0, 0), "color");
    EXPECT_EQ(props.Cell(0, 1), "#000");
    EXPECT_EQ(props.Cell(1, 0), "margin");
    EXPECT_EQ(comment.text(), "Heading");
    CSSengine::LoadStyleProperties(1, &props, &comment);
    EXPECT_EQ(props.ListCount(), 0);
    EXPECT_EQ(comment.text(), "");

    CSSengine::DeleteStyle(1);
    CSSengine::DeleteStyle(0);
    CSSengine::LoadListbox(&names);
    EXPECT_EQ(names.ListCount(), 0);
}

TEST(CSSengineTest, ColourValues)
{
    for (const char* colour : {"#1A2B3C", "1px solid #CCCCCC", "#"})
        EXPECT_EQ(CSSengine::ValueType(colour), 1) << colour;
    for (const char* plain : {"bold", "", "12px"})
        EXPECT_EQ(CSSengine::ValueType(plain), 0) << plain;

    struct Case {
        const char* text;
        QRgb rgb;
    };
    const Case cases[] = {
        {"#1A2B3C", 0x1A2B3C},
        {"#1a2b3c", 0x1A2B3C},
        {"#FFF", 0xFFFFFF},
        {"#f0a", 0xFF00AA},
        {"#12", 0x000012},
        {"#12345", 0x012345},
        {"#1234567", 0x123456},
        {"1px solid #CCCCCC", 0xCCCCCC},
        {"#", 0},
        {"", 0},
        {"#GG", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSSengine::HtmlHexToColor(c.text).rgb() & 0xFFFFFF, c.rgb) << c.text;

    const QColor blue(0x12, 0x34, 0xAB);
    for (const auto& [value, replaced] :
         {std::pair{"1px solid #CCCCCC", "1px solid #1234AB"}, std::pair{"#FFF", "#1234AB"},
          std::pair{"#abc !important", "#1234AB !important"}, std::pair{"bold", "#1234AB"},
          std::pair{"# x", "#1234AB x"}})
        EXPECT_EQ(CSSengine::ReplaceColorToken(value, blue), replaced) << value;

    EXPECT_EQ(CSSengine::ColorToHtmlHex(QColor(0x1A, 0x2B, 0x3C)), "#1A2B3C");
    const QColor picked(0x04, 0xF0, 0x9D);
    EXPECT_EQ(CSSengine::HtmlHexToColor(CSSengine::ColorToHtmlHex(picked)), picked);
}
