// The Wine end-to-end tests run only on a Wine that could prepare its
// prefix; on a machine where Wine cannot run at all they skip, saying why.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace torvo::testing {
namespace {

class WineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::ifstream file(TORVO_WINE_STATUS);
        std::stringstream text;
        text << file.rdbuf();
        std::string status = text.str();
        while (!status.empty() && (status.back() == '\n' || status.back() == ' ')) status.pop_back();
        if (status == "ready") return;
        if (status.empty()) status = "no Wine prefix was prepared (the wine_prefix test did not run)";
        // The test list marks the tests skipped by this line's start.
        GTEST_SKIP() << "Wine end-to-end tests skipped: " << status;
    }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new WineEnvironment);

}  // namespace
}  // namespace torvo::testing
