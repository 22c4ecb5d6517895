/*
 * Opens the account panels by name, one after another, to catch a layout that doesn't fit its
 * panel.
 */
#include "account/PanelPersonInfoTip.h"
#include "account/PanelRealName.h"
#include "account/PanelRealnameA.h"
#include "account/PanelRegister.h"
#include "account/PanelToast.h"
#include "tests/account/AccountFixture.h"

namespace {

class AccountLayoutsTest : public AccountFixture {};

// Every account panel's layout loads and has every element its panel binds.
TEST_F(AccountLayoutsTest, EveryAccountPanelOpensFromItsLayout) {
  EXPECT_TRUE(panels().init().empty());
  // A new account panel is covered only once its name is added here.
  for (const char* name : {PanelToast::Name, PanelRegister::Name, PanelRealName::Name, PanelRealnameA::Name,
                           PanelPersonInfoTip::Name}) {
    engine::Panel* p = panels().open(name);
    ASSERT_NE(p, nullptr) << name << ": " << log().sink().joined();
    // Opened panels must hang directly under the manager's root.
    EXPECT_TRUE(p->transform().parent() == &panels().root().transform());
    p->Close();
  }
}

}  // namespace
