/*
 * Declares the main window's menu tree as one flat, ordered list of MenuEntry records. A position
 * code gives each entry's place, one character per level, so "2132" sits under "213", which sits
 * under "21", which sits under "2". Small helpers fill the aggregate for group headers, entries,
 * separators and fixed-text entries. build() adds the groups in order, using tables and loops
 * where sections repeat the same shape. menuEntries() builds the list once and hands out a
 * reference to that single static copy, so MainMenu can capture entries by reference.
 */
#include "shell/menu_entries.h"

namespace shell {
namespace {

// A group header has no feature and no message, so MainMenu gives it the undefined action.
MenuEntry group(std::string code, std::string key, std::string id) {
  return MenuEntry{std::move(code), 1, MenuRule::kGroup, std::move(key), "", std::move(id), "", ""};
}

// Fills the aggregate up to arguments. Rule kEntry is the default, so only the MA Crossover
// entries pass another rule.
MenuEntry entry(std::string code, std::string key, std::string id, std::string message,
                std::string feature, kit::ScreenArgs arguments = {},
                MenuRule rule = MenuRule::kEntry) {
  // The fifth field, the fixed text, stays empty, so the prompt always comes from the key.
  return MenuEntry{std::move(code),
                   1,
                   rule,
                   std::move(key),
                   "",
                   std::move(id),
                   std::move(message),
                   std::move(feature),
                   std::move(arguments)};
}

// Kind 2 marks a separator. Its prompt, feature and message stay empty.
MenuEntry separator(std::string code, std::string id) {
  return MenuEntry{std::move(code), 2, MenuRule::kSeparator, "", "", std::move(id), "", ""};
}

// An entry with a fixed English prompt.
MenuEntry fixed(std::string code, std::string text, std::string id, std::string message,
                std::string feature, MenuRule rule) {
  // The key stays empty and the text is set, so MainMenu uses the text as the prompt without
  // GETMG. Arguments keep their default.
  return MenuEntry{
      std::move(code),   1, rule, "", std::move(text), std::move(id), std::move(message),
      std::move(feature)};
}

std::vector<MenuEntry> build() {
  std::vector<MenuEntry> m;
  // Group A.
  m.push_back(group("1", "A.Tree", "0004000048"));
  m.push_back(entry("11", "1.Chart", "0004000047", "STM500", "STM500"));
  // The only entry in group A with arguments: STM550 runs with the text "xStm500" and the number
  // 250.
  m.push_back(entry("12", "2.Multi Chart", "0004000319", "STM550", "STM550", {"xStm500", 250}));
  m.push_back(separator("13", "0004000380"));
  m.push_back(entry("14", "3.Tree Master", "0004000025", "STM100", "STM100"));

  // Group B, the market scans.
  m.push_back(group("2", "D.Adezid", "0004000002"));
  m.push_back(group("21", "1.Top Something", "0004000219"));
  struct Way {
    const char* code;
    const char* id;
    const char* entryId;
    const char* reportId;
    const char* browserId;
    const char* separatorId;
  };
  // Each row describes one "Top Something" subgroup. The last row has an empty separator id
  // because nothing follows it in the group.
  const Way ways[] = {
      {"211", "0004000400", "0004000223", "0004000407", "0004000408", "0004000413"},
      {"213", "0004000401", "0004000411", "0004000420", "0004000412", "0004000414"},
      {"215", "0004000409", "0004000416", "0004000421", "0004000417", "0004000415"},
      {"217", "0004000410", "0004000418", "0004000422", "0004000419", ""},
  };
  for (int i = 0; i < 4; ++i) {
    const Way& w = ways[i];
    const std::string n = std::to_string(i + 1);
    // i from 0 to 3 gives the letters "A" to "D". The third way therefore opens STM602C and passes
    // 3 to the report and the browser.
    const std::string letter(1, static_cast<char>('A' + i));
    const std::string title = "Top Something " + n;
    const std::string code = w.code;
    m.push_back(group(code, title, w.id));
    // {false} opens the entry feature for the user. Report and browser share one screen each,
    // STM605 and STM606, told apart only by the number i + 1.
    m.push_back(entry(code + "1", title + " Entry", w.entryId, "STM602" + letter, "STM602" + letter,
                      {false}));
    m.push_back(entry(code + "2", title + " Report", w.reportId, "STM605", "STM605", {i + 1}));
    m.push_back(entry(code + "3", title + " Browser", w.browserId, "STM606", "STM606", {i + 1}));
    // The separator's code is the group code with its last digit raised by one. "211" gives "212",
    // and "215" gives "216". A way with an empty separator id gets no separator.
    if (*w.separatorId != '\0') {
      m.push_back(separator(std::string("21") + static_cast<char>(code[2] + 1), w.separatorId));
    }
  }

  m.push_back(group("22", "2.Slow Movement", "0004000220"));
  struct Slow {
    const char* code;
    const char* id;
    const char* entryId;
    const char* browserId;
    const char* separatorId;
    const char* kind;
  };
  // Like ways, but the browser gets a one-letter kind instead of a number, and there is no report
  // entry.
  const Slow slows[] = {
      {"221", "0004000423", "0004000224", "0004000434", "0004000433", "R"},
      {"223", "0004000424", "0004000427", "0004000435", "0004000432", "D"},
      {"225", "0004000425", "0004000428", "0004000436", "0004000431", "H"},
      {"227", "0004000426", "0004000429", "0004000437", "", "N"},
  };
  // The Slow Movement subgroups take codes "221" to "227" and their separators "222" to "226".
  // Each entry screen is "STM604" plus the letter, for example "STM604B" for the second.
  for (int i = 0; i < 4; ++i) {
    const Slow& s = slows[i];
    const std::string title = "Slow Movement " + std::to_string(i + 1);
    const std::string letter(1, static_cast<char>('A' + i));
    const std::string code = s.code;
    m.push_back(group(code, title, s.id));
    m.push_back(entry(code + "1", title + " Entry", s.entryId, "STM604" + letter, "STM604" + letter,
                      {false}));
    // STM607 tells the four browsers apart only by the kind letter: "R", "D", "H" or "N".
    m.push_back(entry(code + "2", title + " Browser", s.browserId, "STM607", "STM607", {s.kind}));
    if (*s.separatorId != '\0') {
      m.push_back(separator(std::string("22") + static_cast<char>(code[2] + 1), s.separatorId));
    }
  }

  m.push_back(group("23", "3.Top Suspect", "0004000221"));
  m.push_back(entry("231", "Top Suspect Entry", "0004000225", "STM610", "STM610", {false}));
  m.push_back(entry("232", "Top Suspect Report", "0004000102", "STM610R", "STM610R"));
  m.push_back(entry("233", "Top Suspect Browser", "0004000113", "STM612", "STM612"));
  m.push_back(group("24", "4.New Stock", "0004000222"));
  m.push_back(entry("241", "New Stock Entry", "0004000218", "STM615", "STM615", {false}));
  m.push_back(entry("242", "New Stock Browser", "0004000214", "STM614", "STM614"));
  m.push_back(group("25", "5.Trade Type", "0004000254"));
  m.push_back(entry("251", "Trade Type Entry", "0004000255", "STM620", "STM620", {false}));
  m.push_back(entry("252", "Trade Type Report", "0004000251", "STM620R", "STM620R"));
  m.push_back(entry("253", "Trade Type Browser", "0004000266", "STM621", "STM621"));
  m.push_back(group("26", "6.Monitor Level", "0004000236"));
  m.push_back(entry("261", "Monitor Level Reload", "0004000237", "STM616", "STM616"));
  m.push_back(entry("262", "Monitor Level Browser", "0004000249", "STM617", "STM617"));
  m.push_back(group("27", "7.Period Highest or Lowest", "0004000324"));
  m.push_back(entry("271", "Highest Lowest Entry", "0004000323", "STM630", "STM630", {false, "H"}));
  m.push_back(entry("272", "Highest Lowest Browser", "0004000325", "STM632", "STM632"));

  m.push_back(group("28", "8.Misc Search", "0004000481"));
  m.push_back(group("281", "1.Closing Price Compare", "0004000471"));
  m.push_back(entry("2811", "Closing Price Compare Entry", "0004000475", "STM618", "STM618"));
  m.push_back(entry("2812", "Closing Price Compare Browser", "0004000472", "STM619", "STM619"));
  m.push_back(group("282", "2.Daily News Search", "0004000328"));
  m.push_back(entry("2821", "Daily News Entry", "0004000329", "STM635", "STM635"));
  m.push_back(entry("2822", "Daily News Browser", "0004000340", "STM637", "STM637"));
  m.push_back(group("283", "3.Stock Name Search", "0004000483"));
  m.push_back(entry("2831", "Stock Name Entry", "0004000484", "STM638", "STM638"));
  m.push_back(entry("2832", "Stock Name Browser", "0004000482", "STM639", "STM639"));
  m.push_back(group("284", "4.Bid Freely", "0004000485"));
  m.push_back(entry("2841", "Bid Freely Entry", "0004000488", "STM622", "STM622", {false}));
  m.push_back(entry("2842", "Bid Freely Browser", "0004000486", "STM623", "STM623"));
  // Crossover Scanning and its two entries use rule kOff, so stateOf hides them whatever cState
  // is.
  m.push_back(
      fixed("285", "5.Crossover Scanning (Stop Develop)", "0004000490", "", "", MenuRule::kOff));
  // These two put the prompt in the key field, so it goes through GETMG even though the entries
  // never show.
  m.push_back(MenuEntry{"2851", 1, MenuRule::kOff, "Crossover Entry", "", "0004000491", "STM624",
                        "STM624"});
  m.push_back(MenuEntry{"2852", 1, MenuRule::kOff, "Crossover Browser", "", "0004000492", "STM625",
                        "STM625"});
  m.push_back(group("286", "5.MA Crossover", "0004000529"));
  // kEntryIam makes these two available when cState is "i", "a" or "m", not only "i".
  m.push_back(entry("2861", "MA Crossover Entry", "0004000530", "STM640", "STM640", {},
                    MenuRule::kEntryIam));
  m.push_back(entry("2862", "MA Crossover Browser", "0004000531", "STM640B", "STM640B", {},
                    MenuRule::kEntryIam));
  m.push_back(group("287", "6.Board Meeting", "0004000542"));
  m.push_back(entry("2871", "Meeting Date Entry", "0004000544", "STM642", "STM642"));
  m.push_back(entry("2872", "Meeting Date Browser", "0004000543", "STM642B", "STM642B"));
  m.push_back(group("29", "9.Top Interval", "0004000564"));
  // STM636 receives the text "RAISE" and false, in that order.
  m.push_back(
      entry("291", "Top Interval Entry", "0004000565", "STM636", "STM636", {"RAISE", false}));
  // The message here is a description, not the screen id, unlike most entries.
  m.push_back(entry("292", "Top Interval Browser", "0004000576", "Data-entry Top Interval Browse",
                    "STM636B"));

  // Group C, the daily data.
  m.push_back(group("3", "C.Daily", "0004000045"));
  m.push_back(entry("31", "1.Download Daily Report", "0004000551", "STM303", "STM303", {false}));
  m.push_back(separator("32", "0004000553"));
  m.push_back(entry("33", "2.Generate Daily Data", "0004000549", "STM325", "STM325"));
  m.push_back(entry("34", "3.Import Detail", "0004000174", "STM301", "STM301"));
  m.push_back(entry("35", "4.Import Summary", "0004000046", "STM300", "STM300"));
  m.push_back(separator("36", "0004000592"));
  m.push_back(entry("37", "5.Import Price From CSV", "0004000580", "STM108", "STM108"));
  m.push_back(entry("38", "6.Import HSI From CSV", "0004000593", "STM109", "STM109"));

  // Group D, the index and short-selling tables.
  m.push_back(group("4", "D.Table", "0004000385"));
  m.push_back(entry("41", "1.HSI Index", "0004000186", "STM103", "STM103"));
  m.push_back(entry("42", "2.Short Selling", "0004000292", "STM105", "STM105"));
  m.push_back(separator("43", "0004000495"));
  m.push_back(entry("44", "3.HSI Listing", "0004000496", "STM110", "STM110"));
  m.push_back(entry("45", "4.Short Selling Listing", "0004000498", "STM112", "STM112", {false}));

  // Group E, the parameters and constant tables.
  m.push_back(group("5", "E.Constant", "0004000124"));
  m.push_back(entry("51", "1.System Parameter", "0004000123", "STM200", "STM200"));
  m.push_back(entry("52", "2.Stock Type Maintenance", "0004000072", "STM104", "STM104"));
  m.push_back(entry("53", "3.Spread Table", "0004000200", "STM202", "STM202"));
  m.push_back(entry("54", "4.Non-Trade Day", "0004000303", "STM107", "STM107"));
  m.push_back(entry("55", "5.HKEX URL Format", "0004000562", "STM204", "STM204"));

  // Group F, the utilities.
  m.push_back(group("6", "F.Utility", "0004000004"));
  m.push_back(
      entry("61", "1.Check Missing Daily Data", "0004000073", "STM502", "STM502", {"PUBLISH"}));
  m.push_back(entry("62", "2.Change Fonts Size", "0004000382", "STM508", "STM508"));
  m.push_back(entry("63", "3.Stock Price Compare", "0004000387", "STM420", "STM420"));
  m.push_back(entry("64", "4.Batch Run", "0004000378", "STM504", "STM504"));
  m.push_back(entry("66", "6.Delete Daily Detail Data", "0004000563", "STM528", "STM528"));
  // Entries "67", "69", "73" and "75" carry no message, only a feature.
  m.push_back(entry("67", "7.Delete Daily Summary Data", "0004000595", "", "STM529"));
  m.push_back(entry("68", "8.Note", "0004000591", "STM206", "STM206"));
  // SEEERRORLOG is one of the shell's own features that registerScreens adds.
  m.push_back(entry("69", "9.See Error Log", "0004000594", "", "SEEERRORLOG"));

  // Group G, the shell's own entries.
  m.push_back(group("7", "G.About", "0004000470"));
  // DOINDEX, ABOUT and CHANGELANG are the shell's own features added by registerScreens. The other
  // features must be registered elsewhere to count as registered.
  m.push_back(entry("71", "1.Reindex files", "0004000006", "Reindex", "DOINDEX"));
  m.push_back(separator("72", "0004000467"));
  m.push_back(entry("73", "2.About", "0004000012", "", "ABOUT"));
  m.push_back(separator("74", "0004000381"));
  m.push_back(entry("75", "3.Change Language", "0004000438", "", "CHANGELANG"));

  // Group H, the developer tools: develop mode is never on, so none of it shows or runs.
  m.push_back(MenuEntry{"8", 1, MenuRule::kDevelop, "H.Develop", "", "0004000252", "", ""});
  struct Develop {
    const char* code;
    const char* text;
    const char* feature;
    kit::ScreenArgs arguments;
  };
  // A nullptr text marks a separator row. An empty feature marks an entry that runs nothing and
  // shows greyed. "8B1" and "8B2" sit one level below "8B" by their codes.
  const Develop develop[] = {
      {"81", "Check Missing Daily Data", "STM502", {"DEVELOP"}},
      {"82", "(disable) Generate New Stock Name for User", "", {}},
      {"83", "(disable) Generate HKEX Multi Search HTM", "", {}},
      {"84", nullptr, "", {}},
      {"85", "Generate HTM link", "STM520", {}},
      {"86", "Generate Stock List", "STM522", {}},
      {"87", nullptr, "", {}},
      {"88", "Search_Extract", "STM018", {}},
      {"89", "Check Integrity", "STM514", {}},
      {"8A", "Language Maintenance", "STM510", {}},
      {"8B", "Check Individual Missing", "", {}},
      {"8B1", "Checking Input", "STM505", {}},
      {"8B2", "Missing Data Browse", "STM505B", {}},
      {"8C", nullptr, "", {}},
      {"8D", "Date Different", "STM902", {}},
      {"8E", "Change Daily Data Path", "STM908", {}},
      {"8F", nullptr, "", {}},
  };
  for (const Develop& d : develop) {
    if (d.text == nullptr) {
      // Separators in this group get an empty item id.
      m.push_back(separator(d.code, ""));
    } else {
      // Develop entries use fixed English text and an empty item id. Their own rule is kEntry; the
      // kDevelop rule belongs only to the group header "8".
      MenuEntry e = fixed(d.code, d.text, "", "", d.feature, MenuRule::kEntry);
      e.arguments = d.arguments;
      m.push_back(std::move(e));
    }
  }
  // Has no feature, so MainMenu gives it no action and stateOf shows it greyed.
  m.push_back(entry("8G", "Help", "", "", ""));

  // Entries that are never displayed: they hang below the separator "91".
  m.push_back(separator("91", "0004000405"));
  // kHidden gives the available-window state when cState is "" or "i". The state is hidden when
  // the feature is not registered.
  m.push_back(
      fixed("92", "Top Something Report", "0004000059", "STM602R", "STM602R", MenuRule::kHidden));
  m.push_back(
      fixed("93", "Top Something Browser", "0004000088", "STM606", "STM606B", MenuRule::kHidden));
  m.push_back(
      fixed("94", "Slow Movement Report", "0004000060", "STM604R", "STM604R", MenuRule::kHidden));
  m.push_back(
      fixed("95", "Slow Movement Browser", "0004000100", "STM608", "STM608", MenuRule::kHidden));
  // "96" and "97" use rule kEntry but sit below separator "91" with the hidden entries.
  m.push_back(fixed("96", "HSI Listing", "0004000494", "STM110R", "STM110R", MenuRule::kEntry));
  m.push_back(fixed("97", "Short sell report by code", "0004000497", "STM112R", "STM112R",
                    MenuRule::kEntry));
  return m;
}

}  // namespace

const std::vector<MenuEntry>& menuEntries() {
  // Built on first use and kept for the rest of the run. MainMenu relies on this because its state
  // closures hold references into this vector.
  static const std::vector<MenuEntry> entries = build();
  return entries;
}

}  // namespace shell
