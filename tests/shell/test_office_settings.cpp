/*
 * Reads the office settings back through office_settings, first with nothing set and then with
 * values written to [kantor] in conf.ini. Each test gets a temporary program folder, and the
 * shared loginState() is pointed at it for that time.
 */
#include "shell/office_settings.h"

#include "common/ini_file.h"
#include "shell/login_state.h"
#include "text_printing.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The office's own settings in [kantor] of conf.ini, with their defaults.
class OfficeSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        kept = loginState().FolderAplikasi;
        loginState().FolderAplikasi = home.path();
    }
    // loginState() is shared by the whole test program, so the earlier folder is put back before
    // the temporary one is deleted.
    void TearDown() override { loginState().FolderAplikasi = kept; }
    void set(const char *key, const char *value)
    {
        ASSERT_TRUE(WriteIni(loginState().confIni(), "kantor", key, value));
    }

    QTemporaryDir home;
    QString kept;
};

TEST_F(OfficeSettings, DefaultsWhereTheOfficeSetNothing)
{
    EXPECT_EQ(office_settings::nopRegionPrefix(), "00.00.");
    EXPECT_EQ(office_settings::pbbAccountText(), "1.20.01.20.26.00.00.4.1.1.10.00");
    EXPECT_EQ(office_settings::excludedTaxpayer(), 150000);
    EXPECT_EQ(office_settings::advertisingArrearsHeaderDate(), QDate(2015, 12, 1));
    EXPECT_EQ(office_settings::summonsPlace(), "");
    // The five parts of the organisation are read in the order urs, pem, org, prg, kgt, so these
    // defaults correspond to "1.20.1.20.26".
    const auto org = office_settings::instalmentSlipOrganisation();
    ASSERT_TRUE(org);
    EXPECT_EQ(org->urs, 1);
    EXPECT_EQ(org->pem, 20);
    EXPECT_EQ(org->org, 1);
    EXPECT_EQ(org->prg, 20);
    EXPECT_EQ(org->kgt, 26);
}

TEST_F(OfficeSettings, TheOfficesOwnValues)
{
    set("prefixnop", "51.71.");
    set("rekeningpbb", "1.20.02.20.26.00.00.4.1.1.12.00");
    set("wpdikecualikan", "200001");
    set("tanggaltunggakanreklame", "2024-01-31");
    set("tempatundangan", "Ruang Rapat Lt. 2\\nJl. Merdeka No. 1");
    set("organisasiangsuran", "1.20.2.20.27");
    EXPECT_EQ(office_settings::nopRegionPrefix(), "51.71.");
    EXPECT_EQ(office_settings::pbbAccountText(), "1.20.02.20.26.00.00.4.1.1.12.00");
    EXPECT_EQ(office_settings::excludedTaxpayer(), 200001);
    EXPECT_EQ(office_settings::advertisingArrearsHeaderDate(), QDate(2024, 1, 31));
    // The ini value holds a backslash and an n, as an ini line cannot contain a line break;
    // reading turns the pair into a real one.
    EXPECT_EQ(office_settings::summonsPlace(), "Ruang Rapat Lt. 2\nJl. Merdeka No. 1");
    // In "1.20.2.20.27" the third part is org, hence 2.
    EXPECT_EQ(office_settings::instalmentSlipOrganisation()->org, 2);

    // a malformed organisation is reported, never guessed
    for (const char *bad : {"1.20.1.20", "1.20.x.20.26", "1.20.1.20.26.0"}) {
        set("organisasiangsuran", bad);
        // Four parts, a part that is no number and six parts each give no organisation at all;
        // falling back to the default would hide the mistake.
        EXPECT_FALSE(office_settings::instalmentSlipOrganisation()) << bad;
    }
}
