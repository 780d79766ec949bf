#pragma once
// The company logo screen of the start-up sequence: the maker's logo and the channel logo side
// by side on black for three and a half seconds, or until skipped.
class MenuScreen;

// A new screen, deleted by the screen host when it closes. Needs "corvantis:0" and
// "channelLogo:0".
MenuScreen* showCompanyLogo();
