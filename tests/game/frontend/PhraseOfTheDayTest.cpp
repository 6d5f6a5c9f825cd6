/*
 * Checks the text a component puts on its label for a chosen day of the month. A test writes a
 * JSON asset and then calls show(), which fixes the day, loads a scene, runs one frame and returns
 * the label's text. The asset has to be in place before show(), because the component is created
 * and run inside it. expected() supplies the Portuguese title and spacer, so the English case
 * spells out its whole text.
 */
#include <gtest/gtest.h>

#include <string>

#include "FrontEndFixture.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/Menu_FraseDoDia.hpp"

using engine::GameObject;
using engine::Handle;

namespace {

// The component on an object with its label on a child; the phrase file has `n` records whose
// "Frase" and "Referencia" carry their index.
class PhraseOfTheDayTest : public fetest::FrontEndFixture {
protected:
    void writePhrases(int n) {
        std::string json = "[";
        for (int i = 0; i < n; ++i)
            json += std::string(i ? "," : "") + R"({"Referencia": "R)" + std::to_string(i) + R"(", "Frase": "F)" +
                    std::to_string(i) + R"("})";
        writeAsset("DayPhrase/FraseDia_PT.json", json + "]");
    }
    std::string show(int day, bool withLabel = true) {
        engine.calendar().setDayOfMonthOverride([day] { return day; });
        engine.registerScene("Phrase", [this, withLabel](engine::Scene&) {
            auto go = GameObject::createUI("Phrase");
            // Drops the handle from an earlier call; otherwise a scene built without a label would
            // still return the old text.
            label.reset();
            if (withLabel) label = GameObject::createUI("Label", go)->addComponent<engine::Text>();
            go->addComponent<game::Menu_FraseDoDia>();
        });
        engine.loadSceneNow("Phrase");
        engine.frame();
        return label ? label->text() : std::string();
    }
    static std::string expected(const std::string& body) {
        return "<size=140>Palavra do dia:</size><size=60>\r\n\r\n</size>" + body;
    }
    Handle<engine::Text> label;
};

TEST_F(PhraseOfTheDayTest, TheRecordIsTheDayModuloTheRecordCount) {
    struct Case {
        int records, day, index;
    };
    // The day itself is the dividend, not day minus one: with 7 records, day 1 gives 1 % 7 = 1,
    // the second record, and day 7 wraps to the first. With 40 records, day 31 stays 31.
    for (auto c : {Case{1, 15, 0}, Case{7, 1, 1}, Case{7, 7, 0}, Case{7, 8, 1}, Case{31, 30, 30}, Case{31, 31, 0},
                   Case{40, 31, 31}}) {
        SCOPED_TRACE(std::to_string(c.records) + " records, day " + std::to_string(c.day));
        writePhrases(c.records);
        const std::string i = std::to_string(c.index);
        EXPECT_EQ(show(c.day), expected("<i>F" + i + "</i><size=100>\r\n(R" + i + ")</size>"));
    }
}

TEST_F(PhraseOfTheDayTest, MissingKeysGiveEmptySpansAndTheTitleFollowsTheLanguage) {
    writeAsset("DayPhrase/FraseDia_PT.json", R"([{"Referencia": "Jo 3:16"}, {"Frase": "Deus é amor", "Extra": 1}])");
    EXPECT_EQ(show(2), expected("<i></i><size=100>\r\n(Jo 3:16)</size>"));
    EXPECT_EQ(show(1), expected("<i>Deus é amor</i><size=100>\r\n()</size>"));

    writeAsset("DayPhrase/FraseDia_EN.json", R"([{"Referencia": "John 1:1", "Frase": "In the beginning"}])");
    ASSERT_TRUE(localization->setCurrentLanguage("English"));
    EXPECT_EQ(show(5), "<size=140>Verse of the day:</size><size=60>\r\n\r\n</size><i>In the beginning</i>"
                       "<size=100>\r\n(John 1:1)</size>");
}

TEST_F(PhraseOfTheDayTest, WithoutPhrasesTheTitleStandsAloneAndWithoutALabelNothingIsWritten) {
    // No phrase file has been written yet in this test, and even the spacer after the title is
    // left out.
    EXPECT_EQ(show(3), "<size=140>Palavra do dia:</size>");
    writeAsset("DayPhrase/FraseDia_PT.json", "[]");
    EXPECT_EQ(show(3), "<size=140>Palavra do dia:</size>");

    writePhrases(2);
    log.clear();
    show(3, false);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "não encontrado no filho de Phrase."));
}

}  // namespace
