// fetext.cpp - the front-end text table.
#include "fetext.h"
#include "instdat/install.h"
#include "cmn/init.h"

#include <iterator>

namespace
{

// The module name that FE_GetText hands to FATALERROR with its out-of-range message.
const char SOURCE[] = "fefiles";

// The second column when a second language is chosen and it has an entry.
const char *column(const char *first, const char *second)
{
    // The first column is kept whenever instlang is 0 or the second entry is null or empty. Every
    // entry of fetexttab has an empty second column, so for any instlang each lookup returns the
    // first column: id 7 with instlang 1 finds alttext "" and gives "Red Sox".
    return instlang != 0 && second && second[0] ? second : first;
}

} // namespace

// clang-format off
const FE_TEXT fetexttab[] = {
    // 0: labels
    {"Rookie", ""}, {"Manager", ""}, {"Pro", ""}, {"Name", ""}, {"Longest", ""}, {"Player", ""},
    // 6: club nicknames in team order
    {"Orioles", ""}, {"Red Sox", ""}, {"Tigers", ""}, {"Yankees", ""}, {"Blue Jays", ""},
    {"White Sox", ""}, {"Indians", ""}, {"Royals", ""}, {"Brewers", ""}, {"Twins", ""},
    {"Angels", ""}, {"Athletics", ""}, {"Mariners", ""}, {"Rangers", ""}, {"Braves", ""},
    {"Marlins", ""}, {"Expos", ""}, {"Mets", ""}, {"Phillies", ""}, {"Cubs", ""},
    {"Reds", ""}, {"Astros", ""}, {"Pirates", ""}, {"Cardinals", ""}, {"Rockies", ""},
    {"Dodgers", ""}, {"Padres", ""}, {"Giants", ""},
    // 34: the leagues and the free agents
    {"American", ""}, {"National", ""}, {"Free Agents", ""},
    // 37: club cities, then the all-star sides
    {"Baltimore", ""}, {"Boston", ""}, {"Detroit", ""}, {"New York AL", ""}, {"Toronto", ""},
    {"Chicago AL", ""}, {"Cleveland", ""}, {"Kansas City", ""}, {"Milwaukee", ""},
    {"Minnesota", ""}, {"California", ""}, {"Oakland", ""}, {"Seattle", ""}, {"Texas", ""},
    {"Atlanta", ""}, {"Florida", ""}, {"Montreal", ""}, {"New York NL", ""},
    {"Philadelphia", ""}, {"Chicago NL", ""}, {"Cincinnati", ""}, {"Houston", ""},
    {"Pittsburgh", ""}, {"St. Louis", ""}, {"Colorado", ""}, {"Los Angeles", ""},
    {"San Diego", ""}, {"San Francisco", ""}, {"AL All-Stars", ""}, {"NL All-Stars", ""},
    // 67: three-letter abbreviations; short ones end in a blank
    {"BAL", ""}, {"BOS", ""}, {"DET", ""}, {"NYY", ""}, {"TOR", ""}, {"CWS", ""}, {"CLE", ""},
    {"KC ", ""}, {"MIL", ""}, {"MIN", ""}, {"CAL", ""}, {"OAK", ""}, {"SEA", ""}, {"TEX", ""},
    {"ATL", ""}, {"FLA", ""}, {"MON", ""}, {"NYM", ""}, {"PHI", ""}, {"CHC", ""}, {"CIN", ""},
    {"HOU", ""}, {"PIT", ""}, {"STL", ""}, {"COL", ""}, {"LA ", ""}, {"SD ", ""}, {"SF ", ""},
    {"AL ", ""}, {"NL ", ""},
    // 97: statistic headings
    {"BA", ""}, {"HR", ""}, {"SLG", ""}, {"AB", ""}, {"R", ""}, {"RBI", ""}, {"SB", ""},
    {"CS", ""}, {"SB%", ""}, {"OB%", ""}, {"BB", ""}, {"SO", ""}, {"1B", ""}, {"2B", ""},
    {"3B", ""}, {"PO", ""}, {"A", ""}, {"E", ""}, {"ERA", ""}, {"IP", ""}, {"K", ""},
    {"W", ""}, {"L", ""}, {"W%", ""}, {"Pos", ""}, {"G", ""}, {"WGT", ""}, {"HGT", ""},
    {"BD", ""}, {"SA", ""}, {"PBB", ""},
    // 128: months
    {"January", ""}, {"February", ""}, {"March", ""}, {"April", ""}, {"May", ""}, {"June", ""},
    {"July", ""}, {"August", ""}, {"September", ""}, {"October", ""}, {"November", ""},
    {"December", ""},
    // 140: positions by position code
    {"Catcher", ""}, {"Pitcher", ""}, {"First Base", ""}, {"Second Base", ""},
    {"Shortstop", ""}, {"Third Base", ""}, {"Left Field", ""}, {"Center Field", ""},
    {"Right Field", ""}, {"Designated Hitter", ""},
    // 150: innings, seasons and results
    {"Top Of The", ""}, {"Bottom Of The", ""}, {"'95", ""}, {"'96", ""}, {"Win!", ""},
    {"Tie Game", ""}, {"Clinch The Division", ""},
    // 157: weekdays
    {"Sunday", ""}, {"Monday", ""}, {"Tuesday", ""}, {"Wednesday", ""}, {"Thursday", ""},
    {"Friday", ""}, {"Saturday", ""},
    // 164: modem
    {"Tone", ""}, {"Pulse", ""}, {"On", ""}, {"Off", ""}, {"Modem Time Out", ""},
    {"Waiting ...", ""}, {"Connection Established", ""}, {"Connection Error", ""},
    {"Calling ...", ""}, {"Waiting For Call", ""}, {"MODEM", ""},
    // 175
    {"Clinched a WildCard", ""}, {"Won the Series", ""},
    // 177: player creation, then the music sets
    {"Pro", ""}, {"Rookie", ""}, {"Open", ""}, {"Even", ""}, {"Closed", ""}, {"Right", ""},
    {"Left", ""}, {"Switch", ""}, {"Blond", ""}, {"Brown", ""}, {"Black", ""},
    {"Rock", ""}, {"Acid Jazz", ""}, {"Roots", ""}, {"VS House Mix", ""},
    // 192: position abbreviations by position code
    {"C ", ""}, {"P ", ""}, {"1B", ""}, {"2B", ""}, {"SS", ""}, {"3B", ""}, {"LF", ""},
    {"CF", ""}, {"RF", ""}, {"DH", ""},
    // 202: game types
    {"Exhibition", ""}, {"Season", ""}, {"Series", ""}, {"All-Stars TM", ""},
    {"Home Run Derby TM", ""}, {"Demo", ""}, {"Modem", ""}, {"Playoffs", ""},
};
// clang-format on

static_assert(std::size(fetexttab) == NUMFETEXTS);

// Looks up one entry of fetexttab by index and lets column pick the language. The pointer returned
// lies in the static table or is a string literal, so callers must neither free nor change it, and
// it stays valid for the whole run. Ids are built as a FET_ range start plus an offset: FET_MONTHS
// + 2 is 130, which gives "March".
const char *FE_GetText(int32_t id)
{
    // Both ends are checked: a negative id would index before the table, and 210 or more would
    // index past its last entry.
    if (id < 0 || id >= NUMFETEXTS) {
        // The id is cast to int so that it matches the %d conversion, since int32_t need not be
        // int on every platform.
        FATALERROR(SOURCE, "FE_GetText - TEXT ID OUT OF RANGE %d\n", (int)id);
        // Should FATALERROR return, the caller still gets a readable empty string rather than a
        // pointer read from outside fetexttab.
        return "";
    }
    // A valid id reaches column with both of its entry's strings. The language choice reads
    // instlang at the time of each call, so a change of instlang takes effect on the next lookup.
    return column(fetexttab[id].text, fetexttab[id].alttext);
}
