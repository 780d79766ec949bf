/*
 * Drives the connection test from tickContents, with the upload pointer as its state: null until
 * the test starts, set from then on. The first Next may only leave full screen; the one that finds
 * a window, or the box unticked, calls startTest, which disables Next. takeResult polls the
 * request on each tick, stores or clears the master server, and enables Next again. A click on
 * Next with upload set therefore means that the test is over. The display mode is saved in the
 * constructor and put back on both ways out, by Next and by the destructor.
 */
#include "ui/menus/NetworkWizardScreen.h"

#include <cstring>

#include "engine/core/EngineSettings.h"
#include "engine/core/HttpUpload.h"
#include "engine/core/LogWarning.h"
#include "engine/core/MemoryIniFile.h"
#include "engine/core/Oxa.h"
#include "engine/core/TextUtils.h"
#include "engine/core/UploadKeeper.h"
#include "engine/media/MessageViewer.h"
#include "engine/net/NetAddress.h"
#include "engine/net/NetConnection.h"
#include "game/app/GameState.h"
#include "ui/UiState.h"
#include "ui/startup/StartupBlender.h"
#include "ui/menus/HelpScreen.h"
#include "ui/menus/SpeedTestScreen.h"
#include "ui/session/ContextNetManager.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuLayout.h"
#include "ui/widgets/WidgetResources.h"

namespace {

using menus::H;
using menus::W;

MenuButton* addButton(MenuScreen* screen, float x, TextId caption) {
  auto* b = new MenuButton(x, float(50 - H / 2), 0, widgets::text(caption), "");
  b->setWidth(160);
  screen->addChild(b);
  return b;
}

// Reads a decimal number at text[at] in its plain form (no sign, no leading zero); false on
// none or on one above max.
bool readNumber(const std::string& text, size_t& at, int max, int& value) {
  const size_t start = at;
  value = 0;
  // Stopping after five digits keeps value at 99999 or less, so the multiplication cannot
  // overflow.
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 5) {
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  // No digit at all fails, and so does a sixth digit left over by the loop.
  if (at == start || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return false;
  // A lone "0" passes, "01" does not.
  if (at - start > 1 && text[start] == '0') return false;
  return value <= max;
}

void clearMasterServer() {
  if (gameState) gameState->settings.masterServerAddress = SocketAddress4{NET_AF_INET, 0, 0, {}};
}

}  // namespace

NetworkWizardScreen::NetworkWizardScreen() {
  bDeleteWhenDone = true;
  background = uiState->pStartupBlender;
  GameSettings& s = gameState->settings;
  // Kept apart from the setting because the test may switch that to a window; the destructor
  // restores it from here.
  savedFullScreen = s.bFullScreenSetting;
  bRunOnDesktop = !s.bNetworkConfigured;  // ticked until the set-up has been finished once

  menus::addTitle(this, widgets::text(tid::NETWORKWIZARD));
  messages = new MessageViewer();
  messages->position = Vector3(0, -10 * messages->lineStep * 0.5f, 0);
  for (const std::string& line : {widgets::text(tid::NETTESTINTRO1), std::string(" "), widgets::text(tid::NETTESTINTRO2),
                                  widgets::text(tid::NETTESTINTRO3), widgets::text(tid::NETTESTINTRO4)})
    messages->addMessage(line);
  addChild(messages);
  menus::addBackButton(this, float(100 - W / 2), widgets::text(tid::CANCEL));
  nextButton = addButton(this, float(W / 2 - 100), tid::NEXT);
  helpButton = addButton(this, 0, tid::HELP);
  desktopCheckBox = new CheckBox(float(W / 2 - 100), float(100 - H / 2), 0, widgets::text(tid::RUNTESTONDESKTOP),
                                 widgets::text(tid::RUNTESTONDESKTOPHINT), &bRunOnDesktop);
  addChild(desktopCheckBox);
  // Already in a window, so there is no switch to offer. The item stays a child but is neither
  // shown nor usable.
  if (!s.bFullScreenSetting) {
    desktopCheckBox->bDisabled = true;
    desktopCheckBox->bDontRender = true;
  }
}

NetworkWizardScreen::~NetworkWizardScreen() {
  // Ownership moves out first, so destroying the screen does not destroy a request that is still
  // running.
  UploadKeeper::adopt(std::move(upload));
  if (gameState) {
    gameState->settings.bFullScreenSetting = savedFullScreen;
    gameState->applySettings();
  }
}

bool NetworkWizardScreen::parseMasterServer(const std::string& body, SocketAddress4& address) {
  size_t at = 0;
  int part[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (!readNumber(body, at, 255, part[i])) return false;
    // After readNumber the cursor stands on the first character that is not a digit: a dot is due
    // after the first three numbers, the colon after the fourth.
    if (at >= body.size() || body[at] != (i < 3 ? '.' : ':')) return false;
    ++at;
  }
  int port = 0;
  // readNumber accepts 0, so port 0 needs its own test.
  if (!readNumber(body, at, 65535, port) || port < 1) return false;
  // A service may end its one line as lines are ended, and pad it.
  if (body.find_first_not_of(" \t\r\n", at) != std::string::npos) return false;
  const NetAddress a = NetAddress::of(uint32_t(part[0]) << 24 | uint32_t(part[1]) << 16 | uint32_t(part[2]) << 8 |
                                          uint32_t(part[3]),
                                      port);
  address = SocketAddress4{a.family, a.port, a.address, {}};
  return true;
}

std::string NetworkWizardScreen::plainLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Dropped bytes are skipped before the length test, so they do not count towards the 100. The
    // cast matters where char is signed and bytes from 0x80 up would be negative.
    if (isControlByte(static_cast<unsigned char>(c))) continue;
    if (out.size() == MAX_LINE_LENGTH) break;
    out += c;
  }
  return out;
}

std::vector<std::string> NetworkWizardScreen::plainLines(const std::string& body) {
  std::vector<std::string> lines;
  // The body is cut before it is split, so a huge reply costs no more than its first 4096 bytes.
  // With 32 lines of 100 at most, no more than 3200 characters are shown.
  for (const std::string& line : splitLines(body.substr(0, MAX_BODY))) {
    if (lines.size() == MAX_LINES) break;
    lines.push_back(plainLine(line));
  }
  return lines;
}

void NetworkWizardScreen::startTest() {
  // Stays disabled until takeResult has handled the outcome, so a second click cannot start
  // another request or move on too early.
  nextButton->bDisabled = true;
  messages->addMessage(widgets::text(tid::STARTINGDOTS));
  // The probe lives only inside this block, so the port is free again before the request starts.
  // Failure to open it is logged and does not stop the test.
  if (oxa->pOxaNetwork) {
    // Only so that a desktop firewall asks now; a port another program holds changes nothing.
    NetConnection probe(*oxa->pOxaNetwork, NetAddress::of(ContextNetManager::bindAddress(), PROBE_PORT));
    if (!probe.isOpen())
      logWarning("NetworkWizardScreen::startTest", "UDP port %d could not be opened (%s); testing HTTP only.",
                 PROBE_PORT, probe.failureText().c_str());
  }
  upload = std::make_unique<HttpUpload>(webServiceHost(), TEST_PATH);
  upload->transport = HttpUpload::Transport::HttpsWhereOffered;
  const GameSettings& s = gameState->settings;
  // strnlen stops at the array's size, so a code that fills its array without a closing zero is
  // not read past the end.
  upload->addPart("gameName", "", s.productCode, uint32_t(strnlen(s.productCode, sizeof s.productCode)));
  upload->addPart("gameVersion", "", s.version, uint32_t(strnlen(s.version, sizeof s.version)));
  upload->start();
}

void NetworkWizardScreen::takeResult() {
  // The acquire load keeps the reads of response and errorText below from moving ahead of it. In a
  // state other than the two final ones those strings are left alone.
  const int32_t s = upload->state.load(std::memory_order_acquire);
  if (s != HttpUpload::STATE_FAILED && s != HttpUpload::STATE_SUCCEEDED) return;
  // Without this the same messages would be added again on each tick. upload itself stays set,
  // which tells tickContents that the test has been run.
  upload->state.store(HttpUpload::STATE_IDLE, std::memory_order_relaxed);  // handled once
  if (s == HttpUpload::STATE_SUCCEEDED) {
    messages->addMessage(widgets::text(tid::NETTESTSUCCESS));
    SocketAddress4 master{};
    if (parseMasterServer(upload->response, master)) {
      gameState->settings.masterServerAddress = master;
    } else {
      for (const std::string& line : plainLines(upload->response)) messages->addMessage(line);
      // An answer that is not an address also drops the one stored earlier, so no old server
      // outlives a new test.
      clearMasterServer();
    }
    messages->addMessage(widgets::text(tid::DONEDOT));
  } else {
    messages->addMessage(plainLine(upload->errorText));
    messages->addMessage(widgets::text(tid::CHECKCONNECTION));
    messages->addMessage(widgets::text(tid::NETTESTFAIL1));
    clearMasterServer();
  }
  nextButton->bDisabled = false;
}

void NetworkWizardScreen::tickContents(double t, double dt) {
  MenuScreen::tickContents(t, dt);
  // Runs before Next is read, so a result that arrives in this tick is already handled when the
  // click is looked at.
  if (upload) takeResult();
  if (menus::takeClick(helpButton)) menus::open(openHelp(new MenuScreen()));
  if (menus::takeClick(nextButton)) {
    GameSettings& s = gameState->settings;
    if (!upload) {
      desktopCheckBox->bDisabled = true;
      desktopCheckBox->bDontRender = true;
      // In full screen with the box ticked, the first click ends here. The setting is then false,
      // so the second click fails this condition and reaches startTest.
      if (bRunOnDesktop && s.bFullScreenSetting) {
        s.bFullScreenSetting = false;
        gameState->applySettings();  // the test starts at the next Next, in a window
      } else {
        startTest();
      }
    } else {
      // Restored and applied before the speed test opens, so that screen comes up in the player's
      // own display mode.
      s.bFullScreenSetting = savedFullScreen;
      bDone = true;
      gameState->applySettings();
      menus::open(new SpeedTestScreen());
    }
  }
}
