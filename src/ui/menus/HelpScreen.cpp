/*
 * Puts two link buttons between the opening and closing calls of a standard options page. One link
 * is a local file name, the other a web address built from the configured host.
 */
#include "ui/menus/HelpScreen.h"

#include <utility>

#include "engine/core/HttpUpload.h"
#include "engine/core/Logger.h"
#include "ui/menus/OptionsPages.h"
#include "ui/widgets/LinkButton.h"
#include "ui/widgets/MenuScreen.h"
#include "ui/widgets/WidgetResources.h"

using widgets::text;

namespace {
LinkButton* addLink(MenuScreen* screen, float y, TextId caption, TextId hint, std::string url) {
  LinkButton* link = new LinkButton(0, y, 0, text(caption), text(hint));
  link->url = std::move(url);
  screen->addChild(link);
  return link;
}
}  // namespace

// Takes a bare host name: the scheme is put in front here, and the path brings its own leading
// slash.
std::string onlineHelpUrl(const std::string& host) { return "https://" + host + ONLINE_HELP_PATH; }

MenuScreen* openHelp(MenuScreen* screen) {
  beginOptionsPage(screen, tid::HELPTITLE);
  addLink(screen, 50, tid::DOCUMENTATION, tid::DOCUMENTATIONHINT, DOCUMENTATION_FILE);
  addLink(screen, 0, tid::ONLINEHELP, tid::ONLINEHELPHINT, onlineHelpUrl(webServiceHost()));
  endOptionsPage(screen);
  logLine("openHelp", "%s", "Help screen.");
  return screen;
}
