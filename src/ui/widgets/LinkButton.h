#pragma once
// A menu button that ends the program and has the system open a document or web page once
// the window has closed (the application's exit URL). Its owner sets url after construction.
#include <string>

#include "ui/widgets/MenuButton.h"

class LinkButton : public MenuButton {
 public:
  LinkButton(float x, float y, float z, std::string caption, std::string hint);
  ~LinkButton() override;

  // The click, the exit URL, then the screen host's quit request.
  void mouseClick() override;

  std::string url;
};
