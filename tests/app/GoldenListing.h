#pragma once
// The program's stored listings (classes, wire forms, declared calls): compared line by line with
// the one made now, so a failure names the first line that differs; BVM_WRITE_GOLDEN=1 writes it
// anew instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline void expectGoldenListing(const std::string& path, const std::string& listing) {
  if (std::getenv("BVM_WRITE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << listing;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::stringstream stored;
  stored << in.rdbuf();
  std::istringstream want(stored.str()), got(listing);
  std::string w, g;
  for (int line = 1;; ++line) {
    const bool bWant = static_cast<bool>(std::getline(want, w));
    const bool bGot = static_cast<bool>(std::getline(got, g));
    if (!bWant && !bGot) break;
    ASSERT_EQ(bWant ? w : "(end)", bGot ? g : "(end)") << path << " line " << line;
  }
}
