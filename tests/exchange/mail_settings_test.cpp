/*
 * Checks MailSettingsUsable against one accepted setting with a single field changed per case;
 * each case names its edit and the verdict expected, and that name becomes the test's name. The
 * cases cover host form, port range, known security values, sender address shape, and recipient or
 * user values that carry an angle bracket or a line break, as well as a login user over a plain
 * connection.
 */
#include "exchange/mail_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The baseline every case edits; it must be usable. Its last field is the user and stays empty,
// which is why NoLoginInTheClear passes while LoginInTheClear fails.
MailSettings sound()
{
    return {"smtp.adatgyujtes.example", 587, "starttls", "adatszolgaltato@intezmeny.example",
            "felsooktatas-statisztika@velmar.example", ""};
}

struct SettingsCase {
    const char* name;
    // Applied to a fresh copy of sound() in each test, so one case's edit never reaches another.
    std::function<void(MailSettings&)> edit;
    bool usable;
};

class MailSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(MailSettingsTest, Usable)
{
    MailSettings settings = sound();
    GetParam().edit(settings);
    EXPECT_EQ(MailSettingsUsable(settings), GetParam().usable);
}

// Port bounds: 0 is rejected and 65536, one above the 16-bit maximum 65535, is rejected, while 587
// in the baseline passes. Security "nincs" passes alone but fails once a user is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailSettingsTest,
    ::testing::Values(
        SettingsCase{"Sound", [](MailSettings&) {}, true},
        SettingsCase{"Address", [](MailSettings& s) { s.host = "192.0.2.25"; }, true},
        SettingsCase{"Ipv6Address", [](MailSettings& s) { s.host = "2001:db8::25"; }, true},
        SettingsCase{"LoginName", [](MailSettings& s) { s.user = "gyujtes@intezmeny.example"; }, true},
        SettingsCase{"LoginOverImplicitTls", [](MailSettings& s) { s.user = "gyujtes"; s.security = "tls"; }, true},
        SettingsCase{"LoginInTheClear", [](MailSettings& s) { s.user = "gyujtes"; s.security = "nincs"; }, false},
        SettingsCase{"NoLoginInTheClear", [](MailSettings& s) { s.security = "nincs"; }, true},
        SettingsCase{"NoHost", [](MailSettings& s) { s.host = ""; }, false},
        SettingsCase{"HostWithPath", [](MailSettings& s) { s.host = "smtp.example/x"; }, false},
        SettingsCase{"HostWithBlank", [](MailSettings& s) { s.host = "smtp example"; }, false},
        SettingsCase{"PortZero", [](MailSettings& s) { s.port = 0; }, false},
        SettingsCase{"PortTooHigh", [](MailSettings& s) { s.port = 65536; }, false},
        SettingsCase{"UnknownSecurity", [](MailSettings& s) { s.security = "ssl"; }, false},
        SettingsCase{"SenderWithoutAt", [](MailSettings& s) { s.fromAddress = "adatszolgaltato"; }, false},
        SettingsCase{"SenderEndingInAt", [](MailSettings& s) { s.fromAddress = "adatszolgaltato@"; }, false},
        SettingsCase{"SenderStartingWithAt", [](MailSettings& s) { s.fromAddress = "@intezmeny.example"; }, false},
        SettingsCase{"RecipientWithAngle", [](MailSettings& s) { s.recipient = "a@b.example>"; }, false},
        SettingsCase{"RecipientWithLineBreak", [](MailSettings& s) { s.recipient = "a@b.example\r\nBcc: c@d.example"; },
                     false},
        SettingsCase{"LoginWithLineBreak", [](MailSettings& s) { s.user = "gyujtes\nRCPT TO:<x@y.z>"; }, false}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

} // namespace
