/*
 * Checks which language table ends up in the global Ex_Idioma. SetaIdioma reads the stored choice
 * first and falls back on the device language when there is none or it is -1. Each case installs
 * its own settings store and device, runs the selection and compares the complete table.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Configs.h"
#include "ENGLISH.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"
#include "support/headless_app.h"

namespace {

class IdiomaTest : public testing_support::HeadlessTest {
  protected:
    void TearDown() override {
        Ex_Idioma.clear();
        HeadlessTest::TearDown();
    }
};

TEST_F(IdiomaTest, StoredChoiceBeatsTheDeviceLanguage) {
    const engine::ValueMap english = ENGLISH::get_idioma();
    const engine::ValueMap portuguese = PORTUGUESE::get_idioma();
    const engine::ValueMap spanish = SPANISH::get_idioma();
    // The cases can tell the tables apart only if their IDIOMA entries differ, so this is settled
    // first.
    ASSERT_NE(english.at("IDIOMA"), portuguese.at("IDIOMA"));
    ASSERT_NE(english.at("IDIOMA"), spanish.at("IDIOMA"));
    ASSERT_NE(portuguese.at("IDIOMA"), spanish.at("IDIOMA"));

    // The marker is -2 because -1 is itself a value that one of the cases stores.
    constexpr int kNothingStored = -2;
    struct Case {
        int stored;
        const char* device;
        const engine::ValueMap& expected;
    };
    // Device languages other than Portuguese and Spanish end in English. Stored numbers 0 and 2
    // give English, 5 Spanish and 11 Portuguese, whatever the device says.
    const Case cases[] = {
        {kNothingStored, "pt", portuguese},
        {kNothingStored, "es", spanish},
        {kNothingStored, "en", english},
        {kNothingStored, "fr", english},
        {kNothingStored, "ja", english},
        {kNothingStored, "xx", english},
        {-1, "pt", portuguese},
        {0, "pt", english},
        {2, "es", english},
        {5, "en", spanish},
        {11, "es", portuguese},
    };
    for (const auto& c : cases) {
        engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
        engine::Services::setDevice(std::make_unique<engine::HeadlessDevice>(c.device));
        if (c.stored != kNothingStored)
            Configs::bd_setIdioma(c.stored);
        // A key that is in none of the tables shows that the selection replaces the old contents
        // instead of merging into them.
        Ex_Idioma = {{"CHAVE_ANTIGA", "left over"}};

        Configs::SetaIdioma();

        EXPECT_EQ(Ex_Idioma, c.expected) << "stored " << c.stored << ", device " << c.device;
        EXPECT_EQ(Configs::bd_getIdioma(), c.stored == kNothingStored ? -1 : c.stored);
        // A stored -1 and an empty store both read as -1, so the key itself is checked: choosing a
        // language must not write one.
        EXPECT_EQ(settings().hasKey("IDIOMA"), c.stored != kNothingStored);
    }
}

}  // namespace
