/*
 * Checks the setter that guards the store page address: a new value is kept only if it is a web
 * address, otherwise the old one stays and a log line says so. The address outlives a test, so the
 * fixture puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "Configs.h"
#include "support/headless_app.h"

namespace {

class Loja : public testing_support::HeadlessTest {
  protected:
    void TearDown() override {
        Configs::setEnderecoLoja(antes);
        HeadlessTest::TearDown();
    }
    // Read while the fixture is being constructed, before the test body can change the address.
    const std::string antes = Configs::getEnderecoLoja();
};

TEST_F(Loja, OnlyWebAddressesReplaceTheStorePage) {
    EXPECT_EQ(antes.rfind("https://", 0), 0u) << "the default is a web page";
    const std::string boa = "https://store.test/apps/details?id=com.example.hexhop";
    Configs::setEnderecoLoja(boa);
    EXPECT_EQ(Configs::getEnderecoLoja(), boa);
    // The address with a space has a good prefix, so the prefix alone is not enough to be
    // accepted.
    for (const char* ruim : {"", "javascript:alert(1)", "file:///etc/passwd", "market://details",
                             "https://store.test/a b", "-o /tmp/x"}) {
        SCOPED_TRACE(ruim);
        logs.clear();
        Configs::setEnderecoLoja(ruim);
        EXPECT_EQ(Configs::getEnderecoLoja(), boa);
        EXPECT_TRUE(logs.contains("is not an http:// or https:// address; keeping " + boa));
    }
}

}  // namespace
