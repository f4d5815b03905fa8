// discdata.cpp - the sample disc's palette, formations, help text and
// install settings.
#include "discdata.h"

#include <cstring>

namespace
{

// clang-format off
// Entries 0-15 of the front-end palette.
const uint32_t plaincolours[16] = {
    0x000000, 0xFFFFFF, 0xA0A0A0, 0xF2B134, // black, white, grey, gold
    0xC8102E, 0x2B9348, 0x1D4ED8, 0x06B6D4, // red, green, blue, cyan
    0xB5179E, 0xF77F00, 0x505050, 0x14213D, // magenta, orange, dark grey, navy
    0x1B4332, 0x6A040F, 0x7F5539, 0x787878, // dark green, maroon, brown, mid grey
};
// The seven hue ramps of entries 32-255, each from dark through the hue to light.
const uint32_t ramphues[7] = {0xD00000, 0xF77F00, 0xFFD60A, 0x2B9348, 0x00B4D8, 0x1D4ED8, 0x7B2CBF};
// clang-format on

// The formations are the normal spots moved: turned about home plate
// (angles of 1024 a turn, positive toward the third-base line) and drawn in
// or pushed back (scale of 256 for as they are).
struct MOVE {
    // Angle about home plate in 1024ths of a turn; positive swings a spot toward the third-base
    // line, so 17 is about six degrees.
    int turn;
    // Distance from home plate in 256ths of the normal one: 216 draws a spot in to 216/256 of it,
    // while 284 pushes it out by about a tenth.
    int scale;
};

// Rotates the spot's (w, u) pair with the 4096-scaled sine and cosine, then scales it and maps it
// back to x and z, truncating every division toward zero. For the first baseman moved in (turn 0,
// scale 216), w = 1718 and u = 455 pass the turn unchanged, giving x = -455 * 216 / 256 = -383 and
// z = 1718 * 216 / 256 = 1449.
POSITION_DEF movespot(POSITION_DEF s, MOVE m)
{
    // w along the first-base line, u along the third-base line.
    int64_t w = s.z, u = -(int64_t)s.x;
    int64_t c = artcos(m.turn), n = artsin(m.turn);
    // A plain rotation that carries w toward u for positive turns, which is why positive angles
    // lean toward third base; dividing by 4096 returns the products to the spot's units.
    int64_t w2 = (w * c - u * n) / 4096, u2 = (w * n + u * c) / 4096;
    // x is the negated u axis and z is the w axis, so the pair is mapped back the same way it was
    // taken apart, with the scale applied on the way.
    return {(int32_t)(-u2 * m.scale / 256), (int32_t)(w2 * m.scale / 256)};
}

// A spot moved part of the way (num / den) toward another.
POSITION_DEF toward(POSITION_DEF from, POSITION_DEF to, int num, int den)
{
    // Both coordinates move by the same fraction, truncated toward zero, and den must not be zero.
    // The second baseman's normal spot {-1223, 1884} moved a third of the way to second base
    // {-1424, 1424} gives x = -1223 + (-201) / 3 = -1290 and z = 1884 + (-460) / 3 = 1731.
    return {from.x + (to.x - from.x) * num / den, from.z + (to.z - from.z) * num / den};
}

// The normal formation: first baseman, second baseman, shortstop, third baseman.
const POSITION_DEF normalinfield[4] = {{-455, 1718}, {-1223, 1884}, {-1856, 1013}, {-1678, 402}};

// clang-format off
// Each infield formation as a move of each infielder's normal spot.
const MOVE infieldmoves[8][4] = {
    {{0, 256},   {0, 256},   {0, 256},   {0, 256}},   // 0 normal
    {{0, 216},   {0, 216},   {0, 216},   {0, 216}},   // 1 in
    {{0, 284},   {0, 284},   {0, 284},   {0, 284}},   // 2 out (deep)
    {{17, 256},  {17, 256},  {17, 256},  {17, 256}},  // 3 left: shifted toward third
    {{-17, 256}, {-17, 256}, {-17, 256}, {-17, 256}}, // 4 right: shifted toward first
    {{0, 150},   {-12, 240}, {-8, 256},  {0, 150}},   // 5 prep bunt: the corners charge
    {{-31, 256}, {0, 256},   {0, 256},   {27, 256}},  // 6 guard lines
    {{0, 256},   {10, 244},  {-10, 244}, {0, 256}},   // 7 double play: middle toward second
};
// clang-format on

// Where an infielder who holds a runner stands: the first baseman at his
// bag; the others part of the way from their formation spot to theirs.
const POSITION_DEF secondbag = {-1424, 1424}, thirdbag = {-1424, 16};
// Just off the first-base bag (-32, 1424), toward home and second.
const POSITION_DEF holdspot1b = {-56, 1408};

// infielder is the index into normalinfield, from 0 (first baseman) to 3 (third baseman), and spot
// is that fielder's formation spot; any index above 2 is treated as the third baseman.
POSITION_DEF holding(int infielder, POSITION_DEF spot)
{
    switch (infielder) {
    // The first baseman ignores the formation and stands at the same spot beside the bag in every
    // one of the eight.
    case 0: return holdspot1b;
    // The second baseman here and the shortstop below both move a third of the way toward second
    // base, so the holding formations keep their shape while the middle infield draws toward the
    // bag.
    case 1: return toward(spot, secondbag, 1, 3);
    case 2: return toward(spot, secondbag, 1, 3);
    // The third baseman moves half the way to his bag: from his normal {-1678, 402} that is x =
    // -1678 + 254 / 2 = -1551 and z = 402 + (-386) / 2 = 209.
    default: return toward(spot, thirdbag, 1, 2);
    }
}

// The outfielders' normal spots: left, centre, right.
const POSITION_DEF normaloutfield[3] = {{-4400, 1024}, {-3280, 3280}, {-1024, 4400}};
// Indexed by the row loop below: deep spots lie 280/256 of the normal distance from home, and
// shallow ones 224/256.
const int depthscale[3] = {280, 256, 224}; // deep, normal, in
// Indexed by the shift loop below; with the turn's sign convention, 14 swings an outfielder about
// five degrees toward the third-base line and -14 the same amount toward the first-base line.
const int shiftturn[3] = {14, 0, -14};     // left, straight, right

} // namespace

// Builds 256 colours: entries 0-15 come from plaincolours, 16-31 are a grey scale and 32-255 are
// seven ramps of 32, so ramp k starts at entry 32 + 32k (the yellow one at 96).
BYTES makefrontendpalette()
{
    std::vector<uint32_t> colours(std::begin(plaincolours), std::end(plaincolours));
    // The weights i * 256 / 15 run 0, 17, 34 up to 256, so entry 16 is pure black and entry 31
    // pure white.
    for (int i = 0; i < 16; i++)
        colours.push_back(artmix(0x000000, 0xFFFFFF, i * 256 / 15));
    // In each ramp, the first 16 steps rise from a sixteenth of the hue to the full hue at i = 15.
    // The last 16 head toward white with weights (i - 15) * 200 / 16, from 12 at i = 16 to 200 at
    // i = 31, so even the lightest step stays about a fifth short of white.
    for (uint32_t hue : ramphues)
        for (int i = 0; i < 32; i++)
            colours.push_back(i < 16 ? artmix(0x000000, hue, (i + 1) * 256 / 16)
                                     : artmix(hue, 0xFFFFFF, (i - 15) * 200 / 16));
    // The same 6-bit entries as a shape's palette record.
    return encodepalette(SHAPE_PAL6, colours);
}

// Fills the table in a fixed order: 64 infield spots at hold * 32 + formation * 4 + infielder,
// then 27 outfield spots at 64 + fielder * 9 + row * 3 + shift, 91 in all. The shortstop holding a
// runner in the double-play formation is entry 32 + 28 + 2 = 62, and the centre fielder at normal
// depth, straight away, is entry 64 + 9 + 3 + 1 = 77.
std::vector<POSITION_DEF> makepositiondefs()
{
    std::vector<POSITION_DEF> spots;
    // hold 0 gives the eight formations as drawn, and hold 1 gives the same formations with the
    // infielders holding runners.
    for (int hold = 0; hold < 2; hold++)
        for (int formation = 0; formation < 8; formation++)
            for (int k = 0; k < 4; k++) {
                POSITION_DEF s = movespot(normalinfield[k], infieldmoves[formation][k]);
                // holding receives the spot already moved by the formation, so the pull toward the
                // bag starts from the formation and not from the normal spot.
                spots.push_back(hold ? holding(k, s) : s);
            }
    for (const POSITION_DEF &fielder : normaloutfield)
        for (int row = 0; row < 3; row++)
            for (int shift = 0; shift < 3; shift++)
                spots.push_back(movespot(fielder, {shiftturn[shift], depthscale[row]}));
    return spots;
}

// Copies the structs' memory as it is, so the bytes follow the host's byte order and
// sizeof(POSITION_DEF), padding included; an empty list gives an empty buffer.
BYTES positiondefbytes(const std::vector<POSITION_DEF> &spots)
{
    BYTES out(spots.size() * sizeof(POSITION_DEF));
    // The check skips memcpy when there is nothing to copy, since data() of an empty vector may be
    // null.
    if (!spots.empty()) std::memcpy(out.data(), spots.data(), out.size());
    return out;
}

// The settings of a recommended install with no sound card, the recommended play-by-play level and
// the disc in drive D:.
INSTALL_SETTINGS discinstallsettings()
{
    // Value-initialising zeroes every member, including any not set below, so the same settings
    // come out on every run.
    INSTALL_SETTINGS s{};
    s.language = 0;
    s.sounddriver = 0; // no card: the window tests walk the menus on the real clock, timed silent
    s.joypad4 = 0;
    s.insttype = INSTALL_RECOMMENDED;
    s.cddrive = 4; // D:, the PC's CD-ROM drive letter unless KORVA_CDROM_DRIVE says otherwise
    s.hiresvideo = 0;
    s.noanims = 0;
    s.pbyplevel = PBYP_RECOMMENDED;
    return s;
}

// Lines of at most 70 characters, at most 11 a screen.
const char DISCHELPTEXT[] = R"([1]
Goes back to the screen you came from.
[2]
MAIN MENU
Left and right turn the wheel of modes; Enter (or button 2 or 3)
picks the one in front. Space starts a quick exhibition between two
clubs drawn at random. Esc asks whether to quit the game.
A mode whose screens are not in this edition buzzes and stays.
Season, series and playoffs keep ten save slots each: continue one
or start a new one and type its name (Enter takes it, Esc cancels).
A minute without a key starts the attract mode; a key there comes
back here. F1 shows the help of every screen; a key closes it.
[3]
TEAM SELECT
Up and down pick a row: the team, or one of six ratings (pitching,
on base, slugging, fielding, stealing, overall) that rank the 28
clubs by last season. Left and right (or F9 and F10) change the
team: on the team row to the next club, on a rating row to the club
ranked next in it. Button 2 switches between home and visitors.
Enter goes on to the controllers; Esc goes back.
[4]
STADIUM
Left and right step through the ballparks on the map, turning the
park's picture. Enter shows the park large; Enter again plays there,
while Esc goes back to the map. Esc on the map keeps the park you
had before.
[5]
CHOOSE POSITIONS
The players of one side share out the nine fielding positions. Each
moves his own cursor with up and down; no two cursors share a place.
Button 2 on a position: the first press keeps you out of it, the
second makes it yours alone, the third leaves it to anyone.
Enter goes on to the pre-game options; Esc goes back.
[6]
CONTROLLERS
Each controller moves its own icon: left to the home side, right to
the visitors, back to the middle to sit the game out. Up and down
change its level: Rookie (the computer helps), Pro, or Manager (no
fielding, only the decisions). Button 2 on a side opens that side's
fielding positions. Enter goes on; Esc goes back.
Key set 1: arrows, Enter, / and . - key set 2: W A S D, H, G, F.
[7]
OPTIONS
Left and right turn the wheel; Enter opens the item in front.
Assisted fielding, the designated hitter of each league, the radar
gun, fielding errors and the fielding aid are switches: an arrow
flips one, Enter keeps it, Esc puts it back.
Sound: up and down pick a row; hold left or right to change a volume.
On the menu music row left and right change the music. Enter keeps
every change; Esc puts the volumes and the music back as they were.
Credits: what the game is made of. Enter or Esc closes them.
Esc leaves the options; the switches take effect as you leave.
[8]
LINEUP
Up and down pick a batting place; left and right turn to the other
team. Button 2 (/) marks a place, and on a second place swaps the two
in the batting order; the pitcher's tenth place under the DH stays.
Button 3 (.) opens the bench of players for the place: pick one and
press button 3 again to bring him in. Enter shows a player's card;
button 2 on the card turns to this season's figures once a season has
started. Esc leaves; the lineups are kept for the teams' next games.
[9]
PICK BATTERS
Up and down pick a player of the club shown, its players listed by
last season's home runs; left and right show the next club. Button 2
(/) puts the player in the batter place that is lit and lights the
next; the same player may bat twice. F9 and F10 light another place.
Button 3 (.) opens the player's card; up and down turn through the
players, button 2 shows this season's figures once a season has
started, and Enter, button 3 or Esc close it. Enter goes on once every
place is filled; Esc goes back and sets nothing up.
[10]
SERIES STANDINGS
One card for each game of the series: the date, the line score and
the games won by each club up to that game. Up and down turn the
cards. Enter goes on to the next game; once the series is decided it
buzzes. Esc goes back.
[11]
PRE-GAME
Left and right turn the wheel; Enter picks. Play Ball starts the game.
Innings: 1 to 9 with left and right. Stadium: pick the ballpark.
Batting camera: low, medium or high. Fielding camera: the fixed zone
camera, following low, medium or high, or automatic. Time of day:
day or night. Wind: on or off. In a panel Enter keeps the choice and
Esc puts back what it was. Lineups opens the lineup editor on the
side of the controller that chose it. Esc: back to the controllers.
[12]
SERIES SETUP
Left and right turn the wheel; Enter opens the item in front.
Length: 1, 3, 5 or 7 games (left and right). Innings: 1 to 9 (left
and right). Injuries: none, at most 1, 3 or 7 days, or no limit (up
and down). Enter or Esc closes a panel. Start Series begins the
series between the clubs chosen before. Esc goes back.
[13]
SEASON SETUP
Up and down pick a row or one of the six club slots below them.
Length: 26, 52, 104 or 162 games; innings: 1 to 9 (left and right
in the row's panel); injuries: none, at most 1, 3 or 7 days, or no
limit (up and down). Enter or Esc closes a panel.
Left and right change the club shown by its flag; Enter on an empty
slot puts that club in it, on a filled slot empties it. The clubs in
the slots are the ones you manage; with none the computer plays
every game but the All-Star game. Start Season makes the schedule.
Esc goes back.
[14]
SCHEDULE
A month of one club's games: green a game a person plays, grey one
the computer plays, red a day played or without a game. The arrows
move the day; F9 and F10 change the club. Button 2 (/) hands the
day's game to the computer or back. Enter plays the next game of a
club you manage, or has the computer play the days up to it (button
1 stops it). Button 3 (.) shows the club's players, Space the
league's leaders. Esc goes back.
[15]
STANDINGS
Each division's clubs by games won and lost, with the games they
trail the leader. Left and right (or F9 and F10) turn to the next
division; up and down to the same division of the other league.
Enter goes on to the schedule (to the playoffs once the season is
over). Button 2 (/) shows the players of your first club, button 3
(.) the leaders of its league. Esc goes back.
[16]
GENERAL MANAGER
Left and right turn the wheel; Enter opens the item in front.
Trades: swap players between clubs and sign free agents. Player
Info: every club's roster and each player's card. Team Info: the
clubs' cards. Leaders: the league leaders. Create Player: make a
player of your own, who joins the free agents.
Esc goes back to the main menu.
[17]
TEAM INFO
Each club's card: its city and park, its colours, last season's
record and figures, and its best hitter and pitcher.
Left and right turn through the clubs. Esc goes back.
[18]
DERBY SETUP
Up and down pick a row; left and right change it. Pitches: each
batter gets 5, 10, 15 or 20 pitches. Turns: the batters take all
their pitches one after another, or take turns pitch by pitch.
Batters: 1 to 6 hitters. Enter goes on to choose the batters; Esc
goes back without keeping the changes.
[19]
LEAGUE LEADERS
The ten leaders of a league in seven categories. Left and right turn
the categories; up and down change the league. Enter opens the list
and closes it again; with the list open the keys turn it the same.
Button 2 (/) changes between last season and this one once a season
has started. Esc goes back.
[20]
TRADES
Two clubs side by side. Enter changes the side you work on; up and
down pick a player; left and right change that side's club (the free
agents come after the clubs once players have been created). F9 and
F10 turn the pages of figures. Button 2 (/) trades the two players:
a club keeps 4 to 16 pitchers and a player at every position, or the
trade is refused. Button 3 (.) asks whether to reset every roster.
Esc goes back.
[21]
PLAYER INFO
Up and down pick a player; left and right change the club. Enter
opens the player's card; on the card up and down change the player,
button 2 (/) turns to this season's figures once a season has
started, and Enter or Esc closes it. Esc goes back.
[22]
DERBY STANDINGS
The ten longest home runs of the derbies played, longest first: the
hitter, his club and the distance in feet. A hitter holds one place,
his longest. Enter goes on to set up a derby; Esc goes back.
[23]
DERBY RESULTS
One card for each batter of the derby: his home runs, his longest
home run and the distance of every pitch, white for a home run and
red for a drive that stayed in (0: no drive). Up and down show the
other batters. Enter goes on; after a derby played to its end you are
asked whether to play the same derby again. Esc goes back.
[24]
CREATE PLAYER
Profile: up and down pick a row, left and right change it. Button 2
(/) types the name (Enter takes it, Esc clears it). Enter goes on to
the ratings: 40 points on eight ratings of 3 to 7, at most two 7s;
left and right move a point. A pitcher has a page of pitches too.
Enter on the last page, with a name taken, stores the player with
the free agents; Esc goes back a page. When the free agents are full
a created free agent is chosen to be replaced first.
[25]
MODEM
Play against a friend on another computer. Choose the port, then
dial a number or wait for the call. Both sides must pick the same
speed. Esc hangs up.
[26]
PLAYOFF TREE
The clubs of the playoffs round by round. Up and down pick a club of
a series still open. Enter plays that series' next game; button 2
has the computer play one game of it, button 3 the rest of its
round (button 1 stops). In playoffs of your own, left and right
change a first-round club before its series starts. Esc goes back.
[27]
PLAYOFF SETUP
Left and right turn the wheel; Enter opens the item in front.
First round, league series and final: 1, 3, 5 or 7 games. Innings:
1 to 9. Injuries: none, at most 1, 3 or 7 days, or no limit (up and
down). Enter or Esc closes a panel. To The Bracket goes on to the
playoff tree, where the first round's clubs can be changed.
)";
