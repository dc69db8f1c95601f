#pragma once

#include <array>
#include <string_view>

// The game's tuning values, each under its own name; nothing changes at run time.
struct Config {
    // Game rules
    static constexpr int NETA_NUM = 103;
    static constexpr int INIT_COIN = 1000;
    static constexpr int MINUS_COIN = 300;
    // Draw weights of rarities 1 to 4 (NORMAL, GIN, KIN, NIJI), out of 132.
    static constexpr std::array<int, 4> RARE_RATIO = {100, 20, 10, 2};
    static constexpr int GACHA_ITEM_RATE = 15;
    static constexpr int GET_MOVIE_COIN = 1500;

    // Walk
    static constexpr int PEOPLE_MAX = 20;
    static constexpr int PEOPLE_TIME_GAME = 5;
    static constexpr int PEOPLE_DEACTIVE_TIME = 30;

    // Trash: read only by the trash manager and actor, which the game never creates.
    static constexpr int GOMI_MAX = 20;
    static constexpr int GOMI_TIME_GAME = 60 * 1;
    static constexpr int GOMI_TIME = 60 * 1 * 60;
    static constexpr int GOMI_TYPE = 4;

    // Adverts: each frequency is one time in N.
    static constexpr int INST_GACHA_END = 10;
    static constexpr int INST_SAMPO_SCENE = 5;
    static constexpr int INST_HELP = 15;
    // Account identifiers and store links are settings of the published game. These are
    // placeholders of the right form (same lengths and characters); the publisher replaces them.
    // Network prefix (11 characters), 16-digit publisher number, "/", 10-digit unit number.
    static constexpr std::string_view BANNER_UNIT_ID = "ad-unit-id-0000000000000000/0000000000";
    static constexpr std::string_view INTERSTITIAL_UNIT_ID = "ad-unit-id-0000000000000001/0000000001";
    // 32 lower-case hexadecimal digits.
    static constexpr std::string_view REWARD_PUBLISHER_ID = "00000000000000000000000000000000";

    // Texts shown to the player
    static constexpr std::string_view NOTIFICATION_TITLE = "ムニャリ";
    static constexpr std::string_view NOTIFICATION_MESSAGE = "困っている人たちがいっぱいになったよ！";
    static constexpr std::string_view NOTIFICATION_ITEM_MESSAGE = "珍しいアイテム入荷したよ。";
    static constexpr std::string_view MES_MONEY = "お金たりないよ。";
    static constexpr std::array<std::string_view, 3> MES_RANDOM = {"たわけ！", "お前もガチャにしてやろうか？",
                                                                   "金が欲しい…"};
    static constexpr std::string_view MES_RAITEN = "いらっしゃい。";
    static constexpr std::string_view MES_BUY = "毎度ありぃ。";

    // Sound: volumes are factors from 0 to 1.
    static constexpr double START_SE_VOLUME = 0.5;
    static constexpr double START_BGM_VOLUME = 0.5;
    static constexpr double START_VOICE_VOLUME = 0.5;
    static constexpr double MAIN_VOLUME = 1;
    static constexpr double BGM_VOLUME = 0.8;
    static constexpr double SE_VOLUME = 0.5;
    static constexpr double VOICE_VOLUME = 1;

    // Platform and store (settings, placeholders as above).
    static constexpr int SAVE_FILE_VERSION = 1;
    // Two-letter prefix, 8-digit account number, one-digit property index, joined by hyphens.
    static constexpr std::string_view ANALYTICS_ID = "XX-00000000-0";
    // 10 digits.
    static constexpr std::string_view IOS_APP_ID = "0000000000";
    // Web short links to the store pages, put into the text of a shared card (https).
    static constexpr std::string_view IOS_STORE_URL = "https://go.example/ios";
    static constexpr std::string_view ANDROID_STORE_URL = "https://go.example/and";
    // The privacy page, opened from the menu.
    static constexpr std::string_view PRIVACY_URL = "https://munyari.example/privacy";

    // Development switches: no behaviour depends on them.
    static constexpr bool DEBUG_DISP_MEMORY = false;
    static constexpr bool DEBUG_DISP_FPS = false;
    static constexpr bool DEBUG_TRACE_DISP = false;
    static constexpr bool DEBUG_TRACE_SCROLL = false;
    static constexpr bool DEBUG_AD_TEST = false;
    static constexpr bool DEBUG_INTERSTITIAL = false;
    static constexpr bool DEBUG_CLEAR = false;
    static constexpr bool DEBUG_NO_MOVIE = false;
    static constexpr bool DEBUG_START_COIN = false;
    static constexpr bool DEBUG_ITEM_COMPLETE = false;
    static constexpr bool DEBUG_PEOPLE_MAX = false;
    static constexpr bool DEBUG_CHANGE_GOODS = false;
    static constexpr bool DEBUG_SHOP_ALL = false;
    static constexpr bool DEBUG_PERSON_LIBRARY_COMP = false;
    static constexpr bool DEBUG_LIBRARY = true;
    static constexpr int DEBUG_SCENARIO = -1;
    // A list of switches, left unset.
    static constexpr const bool* DEBUG_ITEM_SELECT = nullptr;
    static constexpr std::string_view TAG = "trace";
    static constexpr int GET_COIN = 1500;
};
