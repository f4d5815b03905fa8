// texts.h - the installer's texts, one row a language: 0 English, 1 German,
// 2 French, 3 Spanish, 4 Swedish, 5 Italian (code page 437). An entry a
// row lacks is an empty text.
#pragma once

constexpr int LANGUAGES = 6;
constexpr int MESSAGES = 67;
constexpr int STARTUPMSGS = 4;
constexpr int BUTTONLABELS = 8;
constexpr int MENUITEMS = 11;

extern const char *const lang_names[LANGUAGES];
extern const char *const lang_dirs[LANGUAGES];
extern const char *const msg_table[LANGUAGES][MESSAGES];
extern const char *const startup_msgs[LANGUAGES][STARTUPMSGS];
extern const char *const button_labels[LANGUAGES][BUTTONLABELS];
extern const char *const menu_items[LANGUAGES][MENUITEMS];

// The current language's entries (lang_index), never null.
const char *msg(int n);
const char *button_label(int n);
const char *menu_item(int n);

// Indices of the messages and labels the screens name.
enum {
    MSG_TITLE = 0,
    MSG_SETUPTITLE = 1,
    MSG_YES_KEY = 2,
    MSG_F1HELP = 3,
    MSG_JOYPAD = 5,
    MSG_PRESSKEY = 8,
    MSG_PLAYING = 9,
    MSG_PRESSTOSTOP = 10,
    MSG_SELECTCARD = 52,
    MSG_HIRESVIDEOS = 59,
    MSG_FEANIMS = 60,
    MSG_ALTHELP = 66,
};
enum {
    LABEL_OK,
    LABEL_CANCEL,
    LABEL_EXITDOS,
    LABEL_EXIT,
    LABEL_PLAY,
    LABEL_AUTODETECT,
    LABEL_TEST,
    LABEL_INSTALL
};
enum { ITEM_README, ITEM_SOUND, ITEM_INSTALL, ITEM_UNUSED, ITEM_FIRSTCARD };
enum { STARTUP_DISKFULL, STARTUP_CURRENTDIR, STARTUP_RUNFROMCD, STARTUP_MEMORY };
