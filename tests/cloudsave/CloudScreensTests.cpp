// The cloud screens of the game's cloud scene, pressed and typed into through the input
// hub, against the test cloud server.
#include <gtest/gtest.h>

#include "cloudsave/CloudSave_Screen_Menu.h"
#include "engine/core/Log.h"
#include "engine/io/Device.h"
#include "shell/storage/SaveKeys.h"
#include "tests/cloudsave/CloudScreensSupport.h"
#include "toolkit/ClipboardHelper.h"

using namespace engine;
using gwtest::CloudScreensTest;
using Store = CloudSave_StoreLogin;

namespace {

// Cash stands for the whole local progress in these tests: 5000 means kept, another device's
// amount means imported, 0 means dropped.
int LocalCash() { return SaveWrapper::GetInt("Cash"); }

}  // namespace

// Walks a new player through registration, the menu, logging out and logging in again, checking at
// each stop what the screens show against what the server, the session and the stored login hold.
TEST_F(CloudScreensTest, RegisterWithTheTermsThenLogOutAndLogInAgain) {
  LocalProgress(5000, 3);
  // A known text on the clipboard, compared at the end, so that a password copied on the way would
  // be noticed.
  ClipboardHelper::SetClipBoard("clip");
  OpenFromMenu();
  ASSERT_TRUE(Shown("Login"));
  EXPECT_TRUE(Get<CloudSave_Checkbox>("Login/TabRegister")->isChecked()) << "nothing stored";
  EXPECT_TRUE(Shown("Login/RepeatPasswordField"));
  EXPECT_TRUE(Shown("Login/Newsletter"));
  EXPECT_EQ(TextOf("Login/LoginButton/Label"), Trl::Get("tCloudButtonRegister"));
  // The e-mail field has the keyboard; Tab goes on to the next field.
  ASSERT_TRUE(Get<MUI_InputText>("Login/EmailField")->IsTakingInput());
  // Typed without a tap first, because the field already has the keyboard.
  Type("new@example.com");
  for (const char* field : {"Login/PasswordField", "Login/RepeatPasswordField"}) {
    Key(KeyCode::Tab);
    Frames(10);
    ASSERT_TRUE(Get<MUI_InputText>(field)->IsTakingInput()) << field;
    Type("secret1");
  }
  // Seven bullets for the seven characters of secret1: the field's own text keeps the password
  // while the drawn text hides it.
  EXPECT_EQ(TextOf("Login/PasswordField/Text"), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  Tap("Login/Newsletter");
  Tap("Login/LoginButton");
  ASSERT_TRUE(Shown("TermsOfUse"));
  EXPECT_EQ(server->RequestBodies().size(), 0u) << "nothing is sent before the terms";
  Tap("TermsOfUse/Yes");
  UntilAnswered();

  ASSERT_TRUE(Shown("Menu"));
  // The account is read from the server, so these checks do not depend on what the client
  // believes.
  auto account = Account("new@example.com");
  ASSERT_TRUE(account["exists"].get<bool>());
  EXPECT_EQ(account["newsletter"], 1);
  // What the registration's reply told stays in the session.
  EXPECT_EQ(S::logged_account_id, account["id"].get<uint32_t>());
  EXPECT_TRUE(S::newsletter_agree);
  // E-mail and password are both stored now; the password is what logging out has to remove again
  // further down.
  EXPECT_EQ(Store::GetString(Store::emailKey), "new@example.com");
  EXPECT_EQ(Store::GetString(Store::passwordKey), "secret1");
  // The account had no cloud save: the local progress went up without a click.
  EXPECT_EQ(CloudSaveOf("new@example.com"), SaveLoad::CreateSaveString());
  // With the progress just uploaded, both sides are equal, which leaves nothing to import or
  // export, and both buttons look disabled.
  EXPECT_EQ(TextOf("Menu/LocalPreview"), TextOf("Menu/CloudPreview"));
  EXPECT_TRUE(Disabled("Import"));
  EXPECT_TRUE(Disabled("Export"));
  EXPECT_EQ(TextOf("Menu/Label0"), Trl::Get("tCash"));
  EXPECT_EQ(TextOf("Menu/Label4"), Trl::Get("tScore"));
  // Only the part before the @ is hidden: "new" becomes three bullets and the domain stays
  // readable until ShowEmail is pressed.
  EXPECT_EQ(TextOf("Menu/Email"), "\u2022\u2022\u2022@example.com");
  EXPECT_EQ(TextOf("Menu/PlayerId"),
            CloudSave_UserSession::GetStringUIDFromAccountID(S::logged_account_id));
  Tap("Menu/ShowEmail");
  EXPECT_EQ(TextOf("Menu/Email"), "new@example.com");

  // Logging out shows the login form, the e-mail remembered, the password forgotten.
  Tap("Menu/Logout");
  ASSERT_TRUE(Shown("Login"));
  // Logging out leaves three traces to check: an empty session, a mark that holds back the next
  // automatic login, and a stored login that has lost its password but not its e-mail.
  EXPECT_FALSE(S::IsLoggedIn());
  EXPECT_TRUE(PlayerPrefs::HasKey(C::prefsKeyNoAutologinNextTime));
  EXPECT_FALSE(Store::HasKey(Store::passwordKey));
  EXPECT_EQ(FieldText("Login/EmailField"), "new@example.com");
  EXPECT_TRUE(Get<CloudSave_Checkbox>("Login/TabLogin")->isChecked());
  EXPECT_FALSE(Shown("Login/RepeatPasswordField"));
  // Just the password is typed, since the e-mail was filled in from the store.
  TypeInto("Login/PasswordField", "secret1");
  Tap("Login/LoginButton");
  UntilAnswered();
  EXPECT_TRUE(Shown("Menu"));
  EXPECT_TRUE(S::IsLoggedIn());
  // A successful login takes the mark away again; if it stayed, automatic login would remain held
  // back.
  EXPECT_FALSE(PlayerPrefs::HasKey(C::prefsKeyNoAutologinNextTime));

  // A password is neither logged nor copied anywhere.
  for (const auto& line : Log::Captured()) EXPECT_EQ(line.text.find("secret1"), std::string::npos);
  EXPECT_EQ(ClipboardHelper::clipBoard(), "clip");
}

// Tries two mistakes that are caught on the device and one that the server has to find. All three
// must leave the player on the login screen with a warning.
TEST_F(CloudScreensTest, InputMistakesAndAWrongPasswordShowTheirWarnings) {
  MakeAccount("known@example.com", "right1");
  OpenFromMenu();
  Tap("Login/TabLogin");
  EXPECT_FALSE(Shown("Login/RepeatPasswordField"));
  EXPECT_EQ(TextOf("Login/LoginButton/Label"), Trl::Get("tCloudButtonLogin"));
  struct {
    const char* mail;
    const char* password;
    std::string shown;
    // Whether the attempt may reach the server: a malformed address and the three-letter "abc" may
    // not, while "wrong1" is long enough to be sent.
    bool sent;
  } cases[] = {
      {"not-an-address", "right1", Trl::Get("tCloudEnterValidEmailMessage"), false},
      {"known@example.com", "abc", "The password must have at least 4 characters.", false},
      {"known@example.com", "wrong1", Trl::Get("tCloudErrorWrongLogin"), true},
  };
  for (auto& c : cases) {
    // Counted anew per case, because the list also holds the bodies of MakeAccount and of earlier
    // cases.
    size_t before = server->RequestBodies().size();
    LogIn(c.mail, c.password);
    EXPECT_TRUE(Shown("Login")) << c.mail;
    CloudSave_InfoMessage* info = Info("Login");
    EXPECT_EQ(InfoText("Login"), c.shown);
    EXPECT_TRUE(info->IsWarning());
    EXPECT_EQ(info->text->color, info->textColorWarning);
    EXPECT_TRUE(info->warningIcon->activeSelf());
    EXPECT_EQ(server->RequestBodies().size() > before, c.sent) << c.mail;
    EXPECT_FALSE(S::IsLoggedIn());
  }
  // The next attempt clears the warning while it runs, and a good one goes on.
  LogIn("known@example.com", "right1");
  EXPECT_TRUE(Shown("Menu"));
}

// Takes one account through the settings screens. The order counts: the password changed in the
// middle is the one the deletion at the end has to be confirmed with.
TEST_F(CloudScreensTest, ResetAndChangeThePasswordThenDeleteTheAccount) {
  MakeAccount("me@example.com", "first1");
  OpenFromMenu();
  LogIn("me@example.com", "first1");
  ASSERT_TRUE(Shown("Menu"));
  Tap("Menu/Settings");
  ASSERT_TRUE(Shown("Settings"));

  Tap("Settings/ResetPassword");
  ASSERT_TRUE(Shown("ResetPassword"));
  // The address comes from the session, so the player need not type it.
  EXPECT_EQ(FieldText("ResetPassword/EmailField"), "me@example.com");
  Tap("ResetPassword/Send");
  UntilAnswered();
  EXPECT_EQ(InfoText("ResetPassword"), Trl::Get("tCloudSendResetPasswordDoneInfo"));
  EXPECT_FALSE(Info("ResetPassword")->IsWarning());
  // Taken after the first mail has been answered; a second press in the same showing of the screen
  // must leave the count as it is.
  size_t sent = server->RequestBodies().size();
  Tap("ResetPassword/Send");
  UntilAnswered();
  EXPECT_EQ(server->RequestBodies().size(), sent) << "one mail a showing";
  Tap("ResetPassword/Back");
  ASSERT_TRUE(Shown("Settings"));

  Tap("Settings/ChangePassword");
  ASSERT_TRUE(Shown("ChangePassword"));
  EXPECT_EQ(TextOf("ChangePassword/Email"), "me@example.com");
  TypeInto("ChangePassword/OldPassword", "first1");
  TypeInto("ChangePassword/NewPassword", "second2");
  TypeInto("ChangePassword/RepeatPassword", "second2");
  Tap("ChangePassword/ShowOld");
  EXPECT_EQ(TextOf("ChangePassword/NewPassword/Text"), "second2") << "all three shown";
  Tap("ChangePassword/Change");
  UntilAnswered();
  EXPECT_EQ(InfoText("ChangePassword"), Trl::Get("tCloudPasswordChangedInfo"));
  // Session and stored login both have to move to the new password, or later requests and the next
  // automatic login would use the old one.
  EXPECT_EQ(S::logged_password, "second2");
  EXPECT_EQ(Store::GetString(Store::passwordKey), "second2");
  EXPECT_TRUE(ServerTakes("me@example.com", "second2"));
  // Counted after ServerTakes, which sends a login of its own and would otherwise look like a
  // second change of password.
  sent = server->RequestBodies().size();
  Tap("ChangePassword/Change");
  UntilAnswered();
  EXPECT_EQ(server->RequestBodies().size(), sent) << "one change a showing";
  Tap("ChangePassword/Back");

  Tap("Settings/DeleteAccount");
  ASSERT_TRUE(Shown("DeleteAccount"));
  // Pressed with an empty field first: the screen asks for the password and the account stays, as
  // the deletion that follows still needs it.
  Tap("DeleteAccount/Delete");
  EXPECT_EQ(InfoText("DeleteAccount"), Trl::Get("tEnterPassword"));
  TypeInto("DeleteAccount/PasswordField", "second2");
  Tap("DeleteAccount/Delete");
  UntilAnswered();
  ASSERT_TRUE(Shown("Message"));
  EXPECT_EQ(Flat(TextOf("Message/Text")), Trl::Get("tCloudInfoAccountDeleted"));
  // This message just informs, so it offers Close without OK or the warning sign; the question
  // about local progress uses the same screen with OK and Cancel.
  EXPECT_TRUE(Shown("Message/Close"));
  EXPECT_FALSE(Shown("Message/OK"));
  EXPECT_FALSE(Shown("Message/Warning"));
  // Deletion has to clear all three places: the account on the server, the stored login and the
  // session.
  EXPECT_FALSE(Account("me@example.com")["exists"].get<bool>());
  EXPECT_FALSE(Store::HasKey(Store::emailKey));
  EXPECT_FALSE(S::IsLoggedIn());
  Tap("Message/Close");
  EXPECT_TRUE(Shown("Login"));
}

// Covers both directions of the menu: importing a cloud copy that is neither better nor worse,
// then exporting progress that is plainly worse, which takes a confirming second click.
TEST_F(CloudScreensTest, TheMenuImportsAConflictingCopyAndAWorseExportNeedsTwoClicks) {
  MakeAccount("me@example.com", "pass1");
  const uint32_t id = Account("me@example.com")["id"].get<uint32_t>();
  // Another device of the account stored more cash with fewer upgrades.
  const std::string other = Progress(9000, 2, id, "77");
  // Put straight onto the server, as another device would have left it. The text carries this
  // account's own id, so it counts as the same player's progress.
  server->Command({{"cmd", "set_save"}, {"mail", "me@example.com"}, {"save", other}});
  // 5000 cash with 3 upgrades stands against 9000 with 2. Each side leads in one thing, so neither
  // can replace the other without the player's choice.
  LocalProgress(5000, 3);
  OpenFromMenu();
  LogIn("me@example.com", "pass1");
  ASSERT_TRUE(Shown("Menu"));
  EXPECT_EQ(LocalCash(), 5000) << "a conflict replaces nothing by itself";
  EXPECT_EQ(InfoText("Menu"), Trl::Get("tCloudMessageSavesConflictInfoCloudMenu"));
  EXPECT_FALSE(Disabled("Import"));
  EXPECT_FALSE(Disabled("Export"));
  // The cloud preview has to come from the text planted on the server, not from the local
  // progress.
  EXPECT_EQ(TextOf("Menu/CloudPreview"), game->GetSavePreview(other));
  Tap("Menu/Import");
  // After the import both sides are the same, so the import button looks disabled and the conflict
  // message goes away.
  EXPECT_EQ(LocalCash(), 9000);
  EXPECT_EQ(TextOf("Menu/LocalPreview"), TextOf("Menu/CloudPreview"));
  EXPECT_TRUE(Disabled("Import"));
  EXPECT_EQ(InfoText("Menu"), "");

  // The progress here falls behind the cloud copy: exporting it asks first.
  SaveWrapper::SetInt("Cash", 100);
  // The cash was changed without the menu knowing; leaving for the settings and coming back makes
  // it compare both sides again.
  Tap("Menu/Settings");
  Tap("Settings/Back");
  ASSERT_TRUE(Shown("Menu"));
  EXPECT_FALSE(Disabled("Import"));
  EXPECT_TRUE(Disabled("Export"));
  auto* menu = Get<CloudSave_Screen_Menu>("Menu");
  size_t sent = server->RequestBodies().size();
  // Called directly because the button shows its disabled look. A worse export is not shut off:
  // the first click asks, and a second one in time sends.
  menu->OnClickExport();
  EXPECT_EQ(InfoText("Menu"), Trl::Get("tCloudConfirmExportWorseSaveMessage"));
  EXPECT_FALSE(Info("Menu")->IsWarning());
  // Armed, the import does nothing; after 5 s the first click is forgotten.
  menu->OnClickImport();
  EXPECT_EQ(LocalCash(), 100);
  // Just past the five seconds the first click stays armed. The click after it therefore arms
  // again instead of sending.
  Seconds(5.1f);
  EXPECT_EQ(InfoText("Menu"), "");
  menu->OnClickExport();
  EXPECT_EQ(server->RequestBodies().size(), sent) << "armed again, nothing sent";
  // Three seconds are still inside the window, so this next click is the confirmation and sends
  // exactly one request.
  Seconds(3);
  menu->OnClickExport();
  UntilAnswered();
  EXPECT_EQ(server->RequestBodies().size(), sent + 1);
  EXPECT_EQ(CloudSaveOf("me@example.com"), SaveLoad::CreateSaveString());
  EXPECT_EQ(TextOf("Menu/CloudPreview"), TextOf("Menu/LocalPreview"));
}

// Makes the menu open with the cloud copy unknown, where it has to fetch the copy by itself and
// show that it is doing so.
TEST_F(CloudScreensTest, OpeningTheMenuWithoutAKnownCopyDownloadsIt) {
  MakeAccount("me@example.com", "pass1");
  OpenFromMenu();
  LogIn("me@example.com", "pass1");
  ASSERT_TRUE(Shown("Menu"));
  // Forgets that a copy was received at login; without this the menu would have no reason to
  // download.
  S::cloudSaveReceived = false;
  // Half a second of delay keeps the reply away long enough to see the downloading text and the
  // disabled import.
  server->Fault({{"kind", "slow"}, {"seconds", 0.5}});
  Tap("Menu/Settings");
  Tap("Settings/Back");
  EXPECT_EQ(TextOf("Menu/CloudPreview"), Trl::Get("tCloudDownloadingCloudSaveInfo"));
  EXPECT_TRUE(Disabled("Import"));
  UntilAnswered();
  EXPECT_EQ(TextOf("Menu/CloudPreview"), TextOf("Menu/LocalPreview"));
}

// --- The mends --------------------------------------------------------------------------

TEST_F(CloudScreensTest, OnlyAnotherAccountsProgressRaisesTheQuestionAtALogin) {
  MakeAccount("me@example.com", "pass1");
  // Read once, although each round below resets the server and makes the account again. The first
  // case relies on the new account getting this same id.
  const uint32_t mine = Account("me@example.com")["id"].get<uint32_t>();
  struct {
    uint32_t owner;
    bool asked;
  } cases[] = {{mine, false}, {mine + 55, true}};
  for (auto& c : cases) {
    // Clears what SetUp and the previous round built, so everything after it is set up again in
    // order: the static state, the component types, the server address, the preferences, the
    // account and the game object.
    World::Reset();
    ResetCloudSaveState();
    RegisterCloudSaveTypes();
    UseServer(server->port());
    server->Reset();
    PlayerPrefs::DeleteAll();
    // DeleteAll also removed the date of first play and the language, which have to be back before
    // the scene opens.
    PastTheFirstDay();
    MakeAccount("me@example.com", "pass1");
    CreateGameObject("CloudSave_Game")->AddComponent<CloudSave_Game>();
    LocalProgress(5000, 3);
    // Marks the local progress as belonging to this account id. With mine it is the player's own;
    // with mine + 55 it is someone else's, and the login has to ask.
    SaveWrapper::SetString(SaveKeys::CloudSaveUserId, std::to_string(c.owner));
    // Taken before the login so that it can be compared with what arrives on the server.
    const std::string local = SaveLoad::CreateSaveString();
    OpenFromMenu();
    LogIn("me@example.com", "pass1");
    EXPECT_EQ(Shown("Message"), c.asked) << c.owner;
    if (!c.asked) {
      // Its own progress goes up to the empty cloud.
      EXPECT_TRUE(Shown("Menu"));
      EXPECT_EQ(CloudSaveOf("me@example.com"), local);
      continue;
    }
    EXPECT_EQ(Flat(TextOf("Message/Text")), Trl::Get("tCloudMessageDeleteLocalSaveOnRegister"));
    // Cancel logs out again and keeps the progress.
    Tap("Message/Cancel");
    EXPECT_TRUE(Shown("Login"));
    EXPECT_FALSE(S::IsLoggedIn());
    EXPECT_EQ(LocalCash(), 5000);
    // Cancel kept the progress and its foreign owner id, so the same login raises the question
    // again; this time OK agrees to drop it.
    LogIn("me@example.com", "pass1");
    Tap("Message/OK");
    UntilAnswered();
    EXPECT_TRUE(Shown("Menu"));
    EXPECT_EQ(LocalCash(), 0) << "the other account's progress left this device";
  }
}

// Tries a declined, a refused and an accepted registration on a device with another account's
// progress. Agreeing to lose that progress must not yet remove it; only the last attempt, where an
// account is made, may do so.
TEST_F(CloudScreensTest, ARegistrationDropsTheLocalProgressOnlyOnceTheServerMadeTheAccount) {
  MakeAccount("taken@example.com", "pass1");
  LocalProgress(5000, 3);
  // An id other than the new account's, so pressing the login button raises the question before
  // the terms are shown.
  SaveWrapper::SetString(SaveKeys::CloudSaveUserId, "999");
  OpenFromMenu();
  // Empties each field before typing, because the form can come back filled in from the attempt
  // before.
  auto fill = [&](const std::string& mail) {
    Get<MUI_InputText>("Login/EmailField")->SetText("");
    TypeInto("Login/EmailField", mail);
    Get<MUI_InputText>("Login/PasswordField")->SetText("");
    TypeInto("Login/PasswordField", "pass1");
    Get<MUI_InputText>("Login/RepeatPasswordField")->SetText("");
    TypeInto("Login/RepeatPasswordField", "pass1");
  };
  // This address already has an account, so the server will refuse it once the terms are accepted.
  fill("taken@example.com");
  Tap("Login/LoginButton");
  ASSERT_TRUE(Shown("Message"));
  Tap("Message/OK");
  ASSERT_TRUE(Shown("TermsOfUse"));
  EXPECT_EQ(LocalCash(), 5000) << "not before the terms";
  // Declining the terms keeps everything, and fills the form in again.
  Tap("TermsOfUse/No");
  ASSERT_TRUE(Shown("Login"));
  // Both the address and the repeated password are back, so the next attempt can press the button
  // without typing anything.
  EXPECT_EQ(FieldText("Login/EmailField"), "taken@example.com");
  EXPECT_EQ(FieldText("Login/RepeatPasswordField"), "pass1");
  EXPECT_EQ(LocalCash(), 5000);
  // A refused registration keeps it too; its message shows on the login screen.
  Tap("Login/LoginButton");
  // The question comes up again since the earlier attempt dropped nothing.
  Tap("Message/OK");
  Tap("TermsOfUse/Yes");
  UntilAnswered();
  ASSERT_TRUE(Shown("Login"));
  EXPECT_EQ(InfoText("Login"), Trl::Get("tCloudErrorAccountExists"));
  EXPECT_TRUE(Info("Login")->IsWarning());
  EXPECT_EQ(LocalCash(), 5000);
  // Accepted: the progress goes once the account exists. A second Yes sends nothing more.
  fill("fresh@example.com");
  Tap("Login/LoginButton");
  Tap("Message/OK");
  // The delay keeps the first registration running while Yes is pressed a second time.
  server->Fault({{"kind", "slow"}, {"seconds", 0.3}});
  size_t sent = server->RequestBodies().size();
  Tap("TermsOfUse/Yes");
  Tap("TermsOfUse/Yes");
  UntilAnswered();
  ASSERT_TRUE(Shown("Menu"));
  EXPECT_EQ(LocalCash(), 0);
  auto bodies = server->RequestBodies();
  int registrations = 0;
  // Starts at the count taken before the first Yes and looks at the action, so earlier attempts
  // and other requests following the registration are not counted.
  for (size_t i = sent; i < bodies.size(); ++i)
    if (bodies[i].find("Action=Register") != std::string::npos) ++registrations;
  EXPECT_EQ(registrations, 1);
}

// Checks how the login form treats a stored password: it can be used with its own e-mail, is
// announced by a hint, and never appears in the field.
TEST_F(CloudScreensTest, AStoredPasswordIsUsedButNeverPutIntoTheField) {
  MakeAccount("me@example.com", "stored1");
  // Stored before the scene opens, so that opening it starts an automatic login.
  Store::SetString(Store::emailKey, "me@example.com");
  Store::SetString(Store::passwordKey, "stored1");
  // The auto-login fails once: the login form opens with the stored login.
  server->Fault({{"kind", "status"}, {"code", 503}});
  OpenFromMenu();
  UntilAnswered();
  ASSERT_TRUE(Shown("Login"));
  EXPECT_EQ(InfoText("Login"), Trl::Get("tCloudServerCantBeReached"));
  EXPECT_TRUE(Info("Login")->IsWarning());
  // One frame passes before the hints are read, here and after each later change, so the field can
  // choose which one to show.
  Frames(1);
  EXPECT_EQ(FieldText("Login/EmailField"), "me@example.com");
  EXPECT_EQ(FieldText("Login/PasswordField"), "");
  // The two hints exclude each other: StoredHint tells that a password is kept although the field
  // is empty, and Hint is the usual prompt.
  EXPECT_TRUE(Find("Login/PasswordField/StoredHint")->activeSelf());
  EXPECT_FALSE(Find("Login/PasswordField/Hint")->activeSelf());
  // Showing the passwords shows nothing of it.
  Tap("Login/ShowPassword1");
  EXPECT_EQ(TextOf("Login/PasswordField/Text"), "");
  // Pressed with the password field still empty; the stored password is sent in its place and ends
  // up in the session.
  Tap("Login/LoginButton");
  UntilAnswered();
  EXPECT_TRUE(Shown("Menu"));
  EXPECT_EQ(S::logged_password, "stored1");

  // Logging out forgets it; another e-mail never takes a stored one.
  Tap("Menu/Logout");
  ASSERT_TRUE(Shown("Login"));
  Frames(1);
  EXPECT_FALSE(Find("Login/PasswordField/StoredHint")->activeSelf());
  // Puts the forgotten password back by hand. The e-mail is still stored, so showing the login
  // screen again finds a complete login.
  Store::SetString(Store::passwordKey, "stored1");
  Controller()->ShowLoginScreen(false, false);
  Frames(1);
  EXPECT_TRUE(Find("Login/PasswordField/StoredHint")->activeSelf());
  Get<MUI_InputText>("Login/EmailField")->SetText("");
  // Another address no longer matches the stored one, so the hint has to change and the stored
  // password must not be sent to that account.
  TypeInto("Login/EmailField", "other@example.com");
  Frames(1);
  EXPECT_FALSE(Find("Login/PasswordField/StoredHint")->activeSelf());
  EXPECT_TRUE(Find("Login/PasswordField/Hint")->activeSelf());
  size_t sent = server->RequestBodies().size();
  Tap("Login/LoginButton");
  // The empty field now counts as what it is, a password shorter than four characters, and the
  // attempt ends on the device.
  EXPECT_EQ(InfoText("Login"), "The password must have at least 4 characters.");
  EXPECT_EQ(server->RequestBodies().size(), sent);
}

// The switch changes at once and is corrected by the reply. The test refuses one change, accepts
// one and then makes one from outside the settings screen.
TEST_F(CloudScreensTest, TheNewsletterSwitchShowsWhatTheServerHolds) {
  MakeAccount("me@example.com", "pass1");
  OpenFromMenu();
  LogIn("me@example.com", "pass1");
  Tap("Menu/Settings");
  auto* toggle = Get<CloudSave_Checkbox>("Settings/Newsletter");
  // The account was made without the newsletter, so the switch has to start unchecked.
  EXPECT_FALSE(toggle->isChecked());
  // Refused by the server: the switch and the session go back.
  server->Fault({{"kind", "reply"}, {"body", "<ERROR=tCloudErrorBadRequest>"}});
  Tap("Settings/Newsletter");
  EXPECT_TRUE(S::newsletter_agree) << "changed at once";
  UntilAnswered();
  // A refusal must undo both the switch and the session, or they would show something the server
  // does not hold.
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_FALSE(S::newsletter_agree);
  EXPECT_EQ(InfoText("Settings"), Trl::Get("tCloudErrorBadRequest"));
  // Taken: the server holds it. Switching again while it runs flips the switch back.
  server->Fault({{"kind", "slow"}, {"seconds", 0.3}});
  // The first press sends the change; the second meets a request still running and is undone,
  // which leaves the switch checked.
  Tap("Settings/Newsletter");
  Tap("Settings/Newsletter");
  EXPECT_TRUE(toggle->isChecked());
  UntilAnswered();
  EXPECT_TRUE(S::newsletter_agree);
  EXPECT_EQ(Account("me@example.com")["newsletter"], 1);
  // The promotion list's own request updates the session once the server has it.
  ServerWWW::SetNewsletterSetting(false);
  // Unlike the switch, this request leaves the session alone until the reply is in, so the old
  // value still stands here.
  EXPECT_TRUE(S::newsletter_agree);
  UntilAnswered();
  EXPECT_FALSE(S::newsletter_agree);
  EXPECT_EQ(Account("me@example.com")["newsletter"], 0);
}

// Fills in the login form with taps on the game's own keyboard, from the field that opens it to
// the text that ENTER hands back.
TEST_F(CloudScreensTest, OnATouchDeviceTheFieldsUseTheGamesKeyboard) {
  // Chosen before the scene opens, so the login screen already treats the device as a phone when
  // it decides about focus.
  Device::UseProfile("phone");
  OpenFromMenu();
  ASSERT_TRUE(Shown("Login"));
  EXPECT_FALSE(Get<MUI_InputText>("Login/EmailField")->IsTakingInput()) << "no focus on a phone";
  GameObject* keyboard = GameObject::Find("ScreenKeyboard");
  EXPECT_EQ(keyboard, nullptr) << "hidden until a field wants it";
  // Presses a key at its place on the screen, as Tap does for controls; Tap itself looks below
  // Screens, where the keyboard is not. The key is looked up anew each time.
  auto press = [&](const std::string& key) {
    Transform* k = GameObject::Find("ScreenKeyboard")->transform()->Find(key);
    ASSERT_NE(k, nullptr) << key;
    Vector3 s = MUI_Input::GetCamera()->WorldToScreenPoint(k->position());
    Input::SetMousePosition({s.x, s.y});
    Input::SetMouseButton(0, true);
    World::Frame(0);
    Input::SetMouseButton(0, false);
    World::Frame(0);
  };
  Tap("Login/EmailField");
  keyboard = GameObject::Find("ScreenKeyboard");
  ASSERT_NE(keyboard, nullptr);
  EXPECT_FALSE(Shown("Login")) << "the screen behind it is hidden";
  EXPECT_EQ(keyboard->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>()->text,
            Trl::Get("tCloudEmail"));
  for (const char* k : {"m", "e", "@", "x", ".", "SHIFT", "i", "o"}) press(k);
  press("ENTER");
  ASSERT_TRUE(Shown("Login"));
  // SHIFT stays on for more than one letter: the i and o after it both arrive as capitals.
  EXPECT_EQ(FieldText("Login/EmailField"), "me@x.IO");
  Tap("Login/PasswordField");
  // Keys keep their names when the layout changes: after SYMBOLS, the keys found as q, w, e and r
  // type 1, 2, 3 and 4.
  for (const char* k : {"SYMBOLS", "q", "w", "e", "r"}) press(k);
  // The keyboard's own input line hides a password too. This goes through the pointer from the
  // first opening, so the object has to outlive being closed.
  EXPECT_EQ(
      keyboard->transform()->Find("InputLine/Text")->gameObject()->GetComponent<TextMesh>()->text,
      "\u2022\u2022\u2022\u2022");
  press("ENTER");
  // Bullets are for display only; the field receives the digits that were typed.
  EXPECT_EQ(FieldText("Login/PasswordField"), "1234");
}
