// The HUD's texts in each of the six languages, measured with the game's fonts against the
// generated panels where the HUD places them, on three display sizes and for both sides of the
// screen: each stands inside its panel and the screen, the bonus lines stand below the score
// panel, and a bonus's name and value never run into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TextUtils.h"
#include "engine/media/FontQuad.h"
#include "engine/media/Skin.h"
#include "engine/media/Texture.h"
#include "game/app/CatalogueFixture.h"
#include "game/core/GameMath.h"
#include "game/effects/HudMarker.h"
#include "game/hud/HudLayout.h"
#include "game/session/PlayerInfo.h"
#include "game/session/ShipWeapon.h"
#include "text/Language.h"
#include "text/TextIdsInGame.h"

namespace {

struct Box {
  float left, bottom, right, top;
  bool inside(const Box& o) const {
    return left >= o.left - 0.5f && right <= o.right + 0.5f && bottom >= o.bottom - 0.5f && top <= o.top + 0.5f;
  }
  bool meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.bottom << " .. " << b.right << ", " << b.top << "]";
}

// Where a skin lands at a point with a mirror in x: its rectangle about its origin.
Box skinBox(const Skin* s, HudPoint at, float scaleX) {
  const float a = scaleX * (-s->width / 2 - s->origin.x), b = scaleX * (s->width / 2 - s->origin.x);
  return {at.x + std::min(a, b), at.y - s->height / 2 - s->origin.y, at.x + std::max(a, b),
          at.y + s->height / 2 - s->origin.y};
}

class HudTextsFit : public CatalogueFixture, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    loadAll(GetParam());
    FontQuad::drawnTextObserver = [this](const FontQuad::DrawnText& d) {
      drawn.push_back({{d.left, d.bottom, d.right, d.top}, d.text});
    };
  }
  void TearDown() override {
    FontQuad::drawnTextObserver = nullptr;
    CatalogueFixture::TearDown();
  }
  // The boxes of what one call draws.
  struct Drawn {
    Box box;
    std::string text;
  };
  std::vector<Drawn> draw(const std::function<void()>& f) {
    drawn.clear();
    gfx->dxDevice->BeginScene();
    f();
    gfx->dxDevice->EndScene();
    return drawn;
  }
  Box printed(FontQuad* font, const std::string& s, HudPoint at, uint32_t flags) {
    const auto d = draw([&] { font->print(at.x, at.y, 0, 0xFFFFFFFF, flags, s); });
    EXPECT_EQ(d.size(), 1u) << s;
    return d.empty() ? Box{} : d[0].box;
  }
  std::string text(int id) { return engine->pLanguage->getText(id); }
  // A text's width in each of the game's fonts, by name.
  std::function<int(const char*)> widthIn(const std::string& s) {
    return [this, s](const char* name) { return find<FontQuad>(name)->getTextWidth(s).width; };
  }

  std::vector<Drawn> drawn;
};

// The size of the pictures before the bottom panel's numbers.
constexpr float HUD_ICON = 16.0f;

struct Display {
  int w, h;
};
constexpr Display DISPLAYS[] = {{800, 600}, {1024, 768}, {1280, 1024}};

}  // namespace

// The score, from seven digits with separators (in the medium font) to the widest a game
// reaches (the top of int32), in the font the HUD steps down to, and the heat gauge inside the
// top panel; lives, missiles, weapon power and food, from two digits to the most each can
// hold, inside the bottom panel, each after its picture: up to three digits (the weapon's top
// level) clear of the next number's picture, the four of the most lives or missiles clear of
// the next number; all of it on the screen.
TEST_P(HudTextsFit, CornerPanelsHoldTheirNumbers) {
  FontQuad* small = find<FontQuad>("fontSmall");
  FontQuad* medium = find<FontQuad>("fontMedium");
  const Skin* top = find<Skin>("hud:0");
  const Texture* heat = find<Texture>("hudHeat");
  ASSERT_TRUE(small && medium && top && heat);
  for (const Display& d : DISPLAYS)
    for (int side : {-1, 1}) {
      SCOPED_TRACE(formatString("%dx%d side %d", d.w, d.h, side));
      const HudLayout l(d.w, d.h, side);
      const Box screen{float(-l.halfW), float(-l.halfH), float(l.halfW), float(l.halfH)};
      const Box topPanel = skinBox(top, l.topPanel(), l.mirrorX());
      for (int32_t points : {9999999, 99999999, 999999999, INT32_MAX}) {
        const std::string shown = formatThousands(points);
        const char* fontName = HudLayout::fittingFont(HudLayout::SCORE_FONTS, HudLayout::SCORE_ROOM, widthIn(shown));
        EXPECT_TRUE(points > 9999999 || std::string(fontName) == "fontMedium") << "seven digits in the medium font";
        const Box score = printed(find<FontQuad>(fontName), shown, l.score(), l.scoreEndsAtPoint() ? TEXT_RIGHT : 0);
        EXPECT_TRUE(score.inside(topPanel)) << shown << " " << score << " in " << topPanel;
        EXPECT_TRUE(score.inside(screen)) << shown << " " << score;
      }
      const Skin* bar = heat->skins.at(0);
      const Box gauge{l.heatGauge().x - bar->width / 2, l.heatGauge().y - bar->height / 2,
                      l.heatGauge().x + bar->width / 2, l.heatGauge().y + bar->height / 2};
      EXPECT_TRUE(gauge.inside(topPanel)) << "heat gauge " << gauge << " in " << topPanel;

      const Box bottomPanel = skinBox(find<Skin>(l.bottomSkin()), l.bottomPanel(), 1.0f);
      const int32_t widest[4] = {PlayerInfo::LIVES_LIMIT, PlayerInfo::MISSILES_LIMIT, ShipWeapon::LEVEL_LIMIT,
                                 PlayerInfo::FOOD_PER_MISSILE - 1};
      for (int i = 0; i < 4; ++i)
        for (int32_t value : {99, std::min(999, widest[i]), widest[i]}) {
          const std::string shown = std::to_string(value);
          const char* fontName =
              HudLayout::fittingFont(HudLayout::NUMBER_FONTS, HudLayout::NUMBER_ROOM, widthIn(shown));
          const Box number = printed(find<FontQuad>(fontName), shown, l.bottomNumber(i), TEXT_CENTERY);
          EXPECT_TRUE(number.inside(bottomPanel)) << value << " " << number << " in " << bottomPanel;
          EXPECT_TRUE(number.inside(screen)) << value << " " << number;
          if (i == 3) continue;
          // The next number's picture stands 2 pixels before it, HUD_ICON wide.
          const float next = l.bottomNumber(i + 1).x;
          EXPECT_LE(number.right, value <= 999 ? next - 2 - HUD_ICON : next - 2) << value << " " << number;
        }
    }
}

// The five bonus lines at rest lie on the screen and below the score panel; every bonus's name
// with its widest value (a weapon's or satellite's name, a count, points) fits its marker
// without the two meeting.
TEST_P(HudTextsFit, BonusLinesStandOnTheScreenBelowTheScorePanel) {
  const Skin* top = find<Skin>("hud:0");
  std::vector<std::pair<std::string, std::string>> bonuses;
  for (int kind = 0; kind < 14; ++kind) {
    const std::string title = text(tid::BONUSNAME0 + kind);
    if (kind == 4)
      for (int w = 0; w < 10; ++w) bonuses.push_back({title, text(tid::WEAPONNAME0 + w)});
    else if (kind == 13)
      for (int s = 0; s < 4; ++s) bonuses.push_back({title, text(tid::SATELLITENAME0 + s)});
    else if (kind == 11 || kind == 12)
      bonuses.push_back({title, "(\x0C" "99)"});
    else if (kind == 2 || kind == 7 || kind == 8)
      bonuses.push_back({title, ""});  // no points, no second line
    else
      bonuses.push_back({title, formatThousands(100000)});  // the most a bonus gives
  }
  for (const Display& d : DISPLAYS)
    for (int side : {-1, 1}) {
      SCOPED_TRACE(formatString("%dx%d side %d", d.w, d.h, side));
      const HudLayout l(d.w, d.h, side);
      const Box screen{float(-l.halfW), float(-l.halfH), float(l.halfW), float(l.halfH)};
      const Box topPanel = skinBox(top, l.topPanel(), l.mirrorX());
      for (int line = 0; line < HudLayout::BONUS_LINES_SHOWN; ++line)
        for (const auto& [title, value] : bonuses) {
          HudMarker marker(title, value, 0x80FFFFFF, side);
          const HudPoint at = l.bonusLine(line, 0.0f);
          marker.base = Vector3(at.x, at.y, 0);
          marker.tick(0.0, 1.0);  // slid in to its resting place
          marker.tick(1.0, 1.0);
          const Box panel = skinBox(marker.pSkin, {marker.position.x, marker.position.y}, marker.scale.x);
          ASSERT_TRUE(panel.inside(screen)) << "line " << line << " " << panel;
          ASSERT_FALSE(panel.meets(topPanel)) << "line " << line << " " << panel << " under " << topPanel;
          const auto texts = draw([&] { marker.render(); });
          ASSERT_EQ(texts.size(), value.empty() ? 1u : 2u);
          for (const Drawn& t : texts) ASSERT_TRUE(t.box.inside(panel)) << t.text << " " << t.box << " in " << panel;
          if (value.empty()) continue;
          Box name = texts[0].box;
          name.right += 4;  // a gap between the two
          ASSERT_FALSE(name.meets(texts[1].box)) << title << " / " << value;
        }
    }
}

// A networked game's score table: its header and every row (the widest name shown whole, the
// widest value of each column) inside its panel, the two apart, for one to four players.
TEST_P(HudTextsFit, ScoreTableRowsStandInsideItsPanel) {
  FontQuad* small = find<FontQuad>("fontSmall");
  const Skin* table = find<Skin>("gui-game-scoreboard:0");
  ASSERT_TRUE(small && table);
  // The widest name the table shows whole: any wider is cut to half its length.
  std::string name;
  for (char c : std::string("Bartholomew Quillington")) {
    if (small->getTextWidth(name + c).width > HudLayout::NAME_WIDTH_LIMIT) break;
    name += c;
  }
  ASSERT_EQ(HudLayout::fitName(name, small->getTextWidth(name).width), name);
  for (const Display& d : DISPLAYS)
    for (int players = 1; players <= 4; ++players) {
      SCOPED_TRACE(formatString("%dx%d, %d players", d.w, d.h, players));
      const HudLayout l(d.w, d.h, -1);
      const Box screen{float(-l.halfW), float(-l.halfH), float(l.halfW), float(l.halfH)};
      Box panel = skinBox(table, l.scoreTablePanel(players), 1.0f);
      // What lies beyond the screen's edges is not seen.
      panel.right = std::min(panel.right, screen.right), panel.top = std::min(panel.top, screen.top);
      for (int column : {tid::SCORE, tid::LIVES, tid::PING}) {
        const Box header = printed(small, text(column), {l.scoreTableNameX(), l.scoreTableHeaderY()}, 0);
        EXPECT_TRUE(header.inside(panel)) << text(column) << " " << header << " in " << panel;
      }
      for (int row = 0; row < players; ++row) {
        const float y = l.scoreTableRowY(row);
        const Box shownName = printed(small, name, {l.scoreTableNameX(), y}, 0);
        EXPECT_TRUE(shownName.inside(panel)) << name << " " << shownName << " in " << panel;
        for (const std::string& value : {formatThousands(9999999), std::string("99"), std::string("999ms")}) {
          const Box v = printed(small, value, {l.scoreTableValueX(), y}, TEXT_RIGHT);
          EXPECT_TRUE(v.inside(panel)) << value << " " << v << " in " << panel;
          Box spaced = shownName;
          spaced.right += 4;  // a gap between the two
          EXPECT_FALSE(v.meets(spaced)) << value << " runs into " << name;
        }
      }
    }
}

namespace {
std::string languageName(const testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"English", "French", "German", "Italian", "Spanish", "Russian"};
  return names[info.param];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(SixLanguages, HudTextsFit, testing::Range(0, 6), languageName);
