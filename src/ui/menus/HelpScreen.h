#pragma once
// The help screen: a link to the game's documentation in the program folder, one to the maker's
// on-line help page, and the back button. Either link ends the game; the document or page
// opens once the program has shut down.
#include <string>

class LinkButton;
class MenuScreen;

// The documentation's file, a relative name: the program folder is the working folder.
inline constexpr const char* DOCUMENTATION_FILE = "readme.htm";
// The page on the maker's web host.
inline constexpr const char* ONLINE_HELP_PATH = "/bvm/onlinehelp.php";

// The address of the on-line help page on that host.
std::string onlineHelpUrl(const std::string& host);

// Fills the screen it is given (deleted by the screen host when it closes, over the menu
// backdrop) with the title, the two links and the back button, and returns it.
MenuScreen* openHelp(MenuScreen* screen);
