#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppConfig.h"
#include "app/DownloadRefusal.h"
#include "app/ProxyPasswordKeeper.h"
#include "app/QRV_ComparableItemsSorter.h"
#include "app/TournamentFormat.h"
#include "platform/core/Array.h"
#include "platform/core/Color.h"
#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/Variant.h"
#include "platform/gui/Application.h"
#include "platform/gui/IdleTask.h"
#include "platform/gui/Picture.h"
#include "platform/gui/Window.h"
#include "platform/io/FileLock.h"
#include "platform/io/FolderItem.h"
#include "plist/plist.h"
#include "plist/plistDict.h"

// The application object: owns the data trees (tournament data, current language, results), the
// preference fields, the data folder and its file names, the link addresses and the language
// table, and answers the screens' questions. Reached everywhere through the accessor App().
//
// The data trees are never nil: each is an empty node until its loader has run, and stays empty
// when the loader fails.
class App : public pf::Application {
public:
    // Language identifier to its entry: "NAME", "ENGLISH_NAME" and "DATA" (the language file as
    // Base64 text). Filled in the order of the embedded table, "EN" first.
    using LanguageTable = pf::OrderedMap<pf::String, pf::StringDictionary, pf::StringHashNoCase,
                                         pf::StringEqualNoCase>;

    // The program: starts the toolkit.
    App(int& argc, char** argv);
    // Uses the toolkit application that runs already (tests).
    App();
    ~App() override;

    // ---- Fields ----------------------------------------------------------------------------

    // Results: Globals (read by nothing), Standing, TeamsStage2, MatchesResults.
    pf::Ref<plistDict> globals;
    pf::Ref<plistDict> standing;
    pf::Ref<plistDict> teamStage2;
    pf::Ref<plistDict> matchesResults;
    // Current language: Teams, Stages, Locations, UIStrings.
    pf::Ref<plistDict> teams;
    pf::Ref<plistDict> stages;
    pf::Ref<plistDict> locations;
    pf::Ref<plistDict> uiStrings;
    // Tournament data: Matches (element i is match index i), Groups, TeamsPlayers.
    pf::Ref<plistDict> matches;
    pf::Ref<plistDict> groups;
    pf::Ref<plistDict> teamsPlayers;
    // The current language file's Language record.
    pf::Ref<plistDict> language;

    // True: the sixteen-team format (31 matches, last group-stage match index 23).
    bool VantoraTournamentMode = false;
    // The format VantoraTournamentMode chooses.
    const TournamentFormat& format() const { return TournamentFormat::of(VantoraTournamentMode); }
    // The embedded tournament data as Base64 text.
    pf::String MatchesData;
    pf::String appDataFolderName;
    // The data folder (every file the program reads or writes lies directly in it); nil when
    // the user's application-data folder does not exist.
    pf::Ref<pf::FolderItem> appDataFolder;
    pf::Ref<pf::FolderItem> appBaseDataFolder;
    // The embedded default results file as Base64 text.
    pf::String ResultsData;
    // The machine's offset from GMT at start-up, and the venues', in hours.
    double localGMTOffset = 0.0;
    double tournamentGMTOffset = 0.0;
    bool pref_ConvertMatchDateToLocalTimezone = false;
    LanguageTable LanguageDataDict;
    // Match indexes by kick-off and by stage: item k stands for match k (its preSortingIndex).
    // Empty until built at start-up.
    pf::Ref<QRV_ComparableItemsSorter> byDateIndex = pf::make<QRV_ComparableItemsSorter>();
    pf::Ref<QRV_ComparableItemsSorter> byStageIndex = pf::make<QRV_ComparableItemsSorter>();

    pf::String pref_CurrentLanguageID;
    // The current language's "kOptionsViewLanguageLabel" text and its file's Credits.
    pf::String currentLanguageLabel;
    pf::String currentLanguageCredits;
    // Kept in the desktop's secret store, never in the preferences file.
    pf::String pref_ProxyPassword;
    pf::String pref_ProxyUsername;
    pf::String pref_ProxyAddress;
    bool pref_ProxyEnabled = false;
    bool pref_UpdateOnStart = false;
    bool pref_RestoreLastScreen = false;
    int32_t pref_CurrentDetailMatchIndex = 0;
    pf::String pref_CurrentDetailPanelId;
    pf::String pref_CurrentPanelId;

    pf::String url_PayPalDonatePage;
    pf::String url_addLanguage;
    pf::String url_QuorvanHomePage;
    pf::String url_QuorvanMailTo;
    pf::String url_StadixSitePage;
    pf::String url_StadixiOSSitePage;
    pf::String url_StadixiOSLIVEAppStorePage;
    pf::String url_FBShare;
    // Holds the placeholder "<MESSAGE>", which the caller replaces in a copy.
    pf::String url_TWTweet;
    pf::String url_GPShare;

    // Applied to the main window at start-up; saving takes the live window's bounds.
    int32_t pref_MainWindowTop = 0;
    int32_t pref_MainWindowLeft = 0;
    int32_t pref_MainWindowWidth = 0;
    int32_t pref_MainWindowHeight = 0;

protected:
    pf::String DBFile_Matches;
    pf::String DBFile_Results;
    pf::String DBFile_Language;
    pf::String DBFile_DownloadedResults;
    pf::String DBFile_AppPreferences;

public:
    // ---- Start-up and shutdown --------------------------------------------------------------

    // Makes the main window. The program installs it before running; without one the start-up
    // opens no window.
    using MainWindowFactory = std::function<pf::Ref<pf::Window>()>;
    void setMainWindowFactory(MainWindowFactory make);
    // Start values, data folder, preferences, tournament data, language, results; then the main
    // window, hidden, placed at the stored bounds and shown.
    void Event_Open() override;
    // Saves the preferences, deletes the transient files and quits; a password still on its way
    // to the secret store gets there first (or the store's time limit passes). The exit status is
    // 1 after a start that ended with its message, else 0.
    virtual void closeApplication();
    // SIGTERM, SIGINT or SIGHUP, the menu's quit, the session's end: the quit a closed main
    // window makes (preferences saved, files cleaned, the password's write waited for).
    void Event_QuitSignal() override;
    void Event_QuitRequested() override;
    // The display is gone and the process ends: the pending preferences are written with the
    // last bounds the main window reported, and the transient files go.
    void Event_DisplayLost() override;
    // The main window moved or changed size: its bounds are written like a changed preference
    // (AppConfig::kPreferencesSaveQuietMs later), unless they are what the file holds already.
    void mainWindowBoundsChanged();
    // The proxy password from the secret store, asked once, when a proxy is set and not before
    // the main window has been painted (the start-up asks then; a download may ask earlier).
    // Nothing waits for the answer.
    void readProxyPasswordWhenNeeded();
    // Runs `then` once the proxy password is known: at once when no proxy is set or the store
    // has answered; else when it answers, or after AppConfig::kSecretStoreWaitMs without an
    // answer. A download through a proxy starts so.
    void whenProxyPasswordKnown(std::function<void()> then);
    // The secret store may not keep the password: none keeps it this run (it lives for the
    // session only), or its write passed AppConfig::kSecretStoreWaitMs without an answer.
    bool proxyPasswordNotKept() const { return proxyPassword_.notKept(); }
    // What the options page says of the password: nothing, no store keeps it, its write is late,
    // or (after a start whose file says the store may hold another) the password the store gave
    // may not be the one last typed, until it is edited.
    ProxyPasswordKeeper::Note proxyPasswordNote() const { return proxyPassword_.note(); }
    // Runs `then` once the secret store has answered the writes of the password asked for until
    // now, or the write under way has passed AppConfig::kSecretStoreWaitMs without an answer (at
    // once when none is under way or waiting for the next save).
    void whenProxyPasswordStored(std::function<void()> then);
    // Runs `watch` whenever the store has answered about the password or passed its time limit
    // (proxyPasswordNotKept() may have changed), until another watch replaces it.
    void watchProxyPasswordStore(std::function<void()> watch);

    // ---- Languages ---------------------------------------------------------------------------

    // Makes the language current. An identifier outside the table changes nothing; a file that
    // cannot be written or read leaves the previous language current and the identifier as it was.
    virtual void loadLocalizationData(const pf::String& languageId);
    // The current language's text of the key, or the key itself when it has none.
    virtual pf::String getLocalizedString(const pf::String& key);

    // ---- Results file ------------------------------------------------------------------------

    // Deletes the transient files ("matches.xml", "language.xml", the download).
    virtual void cleanUpFiles();
    // Writes the default results over "results.xml" and loads them (also when the disk did not
    // confirm the write, which is said once a run).
    virtual void resetResultsData();

    // ---- Results download ----------------------------------------------------------------------

    // The results file's address on a mirror drawn at random (the first two times in five).
    virtual pf::String getUpdateUrl();
    // The download target "Results_01.plist" in the data folder; nil without a data folder.
    virtual pf::Ref<pf::FolderItem> getDownloadedResultsFile();
    // Rewrites the download one element per line, checks it and puts it in place of
    // "results.xml" (the disk work on the disk worker), then loads it; `then` gets whether it
    // did, on the event loop's thread (at once when the download is refused before any disk
    // work). False (the stored results untouched) for a missing, binary, oversized or invalid
    // download, or one that could not be written. A download in place whose new name the disk
    // did not confirm is loaded too, and said so (once a run). The download is gone afterwards
    // either way.
    void storeDownloadedResults(std::function<void(bool)> then);
    // The same, waited for here.
    virtual bool loadDownloadedResultsData();
    virtual void deleteDownloadedResultsData();
    // Why the last download was refused, where there is more to say than that it failed (it is
    // in an encoding the program does not read, or holds what is no character of its own, or
    // could not be written); of kind None otherwise.
    const DownloadRefusal& downloadRefusal() const { return downloadRefusal_; }
    // The refusal of a download that could not be written (`error`, the system's code: ENOSPC
    // for a full disk, EFBIG past a file-size limit).
    DownloadRefusal unsavedDownloadRefusal(int error) const;

    // ---- Preferences -------------------------------------------------------------------------

    // Reads the file (a write still pending is done first).
    virtual void loadPreferences();
    // Writes the file now; a write still pending is done with it.
    virtual void savePreferences();
    // The window calls this whenever it has changed a preference field: the file and the secret
    // store are written once no change has come for AppConfig::kPreferencesSaveQuietMs, one write
    // for the changes made until then.
    // The store's write answers later; one more follows it when the password changed meanwhile.
    virtual void preferenceChanged();
    // The write preferenceChanged asked for, now; nothing when none is pending. The start, the
    // quit, the end of the object and whatever reads or replaces the file do it first.
    void savePendingPreferences();
    bool preferencesSavePending() const { return preferencesSave_.pending(); }
    // How many preferences the file keeps: one entry each (the store's note is not one).
    static int32_t preferenceCount();

    // ---- Match queries -------------------------------------------------------------------------
    // Every query reads the trees as they stand, adds nothing to them and answers its "no data"
    // value for a match, team or key it does not find (negative indexes included).

    // Key 0: the first team's line-up (member keys), key 1: the second team's; either both hold
    // a line-up of the same length (two entries or more) or both are empty.
    using LineUps =
        pf::OrderedMap<int32_t, std::optional<pf::Array<pf::String>>, std::hash<int32_t>>;
    // Statistic key to its record of Int32 values ("team1_v1", "team2_v1", and for three
    // statistics "team1_v2", "team2_v2"), in display order.
    using MatchStatistics =
        pf::OrderedMap<pf::String, pf::Dictionary, pf::StringHashNoCase, pf::StringEqualNoCase>;

    // Match records: kick-off, venue, referee.
    // The kick-off as a new Date (nil when none; with asText its short date, "" when none), at the
    // machine's offset at that instant when inMachineZone, else at the tournament's offset.
    virtual pf::Variant dateOfMatch(int32_t matchIndex, bool asText, bool inMachineZone);
    virtual pf::String cityOfMatch(int32_t matchIndex);
    virtual pf::String stadiumOfMatch(int32_t matchIndex);
    virtual pf::String refereeOfMatch(int32_t matchIndex);
    // Always "".
    virtual pf::String shortDateWithoutYear();

    // Stages.
    // The stage identifier ("G_A_1") when raw, else the stage's name in the current language.
    virtual pf::String stageOfMatch(int32_t matchIndex, bool raw);
    // The stage's one-character mark: the group letter, the round's digit, "F" or "T".
    virtual pf::String stageLetterOfStage(const pf::String& stageId);
    virtual pf::String stageLetterOfMatch(int32_t matchIndex);
    // The stage's colour, from an identifier or a stage key; black for an unknown stage.
    virtual pf::Color colorOfStage(const pf::String& stage);

    // Teams of a match: side 1 is Team1_ID, any other side Team2_ID. Knockout slots are resolved
    // through TeamsStage2.
    virtual pf::String teamOfMatch(int32_t matchIndex, int32_t side, bool codeOnly);
    virtual pf::String team1OfMatch(int32_t matchIndex, bool codeOnly);
    virtual pf::String team2OfMatch(int32_t matchIndex, bool codeOnly);

    // Groups.
    // The group drawn with the team (identifier or name); "group of <code> (not found)" when none.
    virtual pf::String groupOfTeam(const pf::String& teamCode, bool idOnly);
    // The team at a position (1 for the first) of the draw or of the standing.
    virtual pf::String teamOfGroup(const pf::String& groupId, int32_t position, bool fromStanding,
                                   bool codeOnly);

    // Flags, size "S", "M" or "L": the team's own, the neutral flag for a knockout slot or an
    // unknown code, nil for another size.
    virtual pf::Ref<pf::Picture> flagOfTeam(const pf::String& teamCode, const pf::String& size);
    // The flag file "Flags/<small|medium|large>/<code>.gif" beside the application; nil for a
    // slot, a code that is not three capital letters, another size or no readable file.
    virtual pf::Ref<pf::Picture> flagOfTeamFILESYSTEM(const pf::String& teamCode,
                                                      const pf::String& size);

    // Scores and scorers, first team first. Score form: goals, and "." with the shoot-out goals
    // in two digits or more when there are any ("1.04"); display form "1(4)". Empty texts while
    // the match has no event.
    virtual pf::Array<pf::String> scoreStringArrayResultsOfMatch(int32_t matchIndex, bool scorers);
    virtual pf::Array<pf::String> stringArrayResultsOfMatch(int32_t matchIndex, bool scorers);
    // One side (1 or 2) of the display form; "" for any other side.
    virtual pf::String stringResultsOfMatch(int32_t matchIndex, int32_t side, bool scorers);

    // Group statistics: "MP", "MW", "MD", "ML", "GF", "GA", "PT" (Int32) over the group stage.
    virtual pf::Dictionary groupStatsOfTeam(const pf::String& teamCode);

    // Squads.
    // A member's name: upper-case surname, with the first name and/or " (<key>)" as asked; the
    // coach ("CO") always as first name and surname. "?" or "? (<key>)" for a missing player,
    // "" for a missing coach or an empty key.
    virtual pf::String playerOfTeam(const pf::String& teamCode, const pf::String& memberKey,
                                    bool withNumber, bool withFirstName);
    virtual pf::String playerRoleOfTeam(const pf::String& teamCode, const pf::String& memberKey);
    // Role symbol ("GK", "DF", "MF", "FW") in size "S" or "M"; nil otherwise.
    virtual pf::Ref<pf::Picture> symbolForPlayerType(const pf::String& role,
                                                     const pf::String& size);
    virtual LineUps formationsOfMatch(int32_t matchIndex);
    // The number of positions of the line-ups formationsOfMatch answers (0 when it answers none),
    // without making their entries.
    virtual int32_t formationLengthOfMatch(int32_t matchIndex);
    // Positions first to first + count - 1 of those line-ups (fewer past the end, none before
    // the start): only these entries are made; nothing under both keys when there are none.
    virtual LineUps formationRangeOfMatch(int32_t matchIndex, int32_t first, int32_t count);

    // Events.
    // The match's events node in the results tree (read it at once, do not keep it); an empty
    // node when the match is listed without events; nil when the results do not list it.
    virtual pf::Ref<plistDict> eventsOfMatch(int32_t matchIndex);
    virtual pf::Ref<pf::Picture> symbolForEventType(const pf::String& eventType,
                                                    const pf::String& size);

    // Statistics: counted from the events when the first event is "T1S", read from
    // EventsExtraSummary when the match has events; empty when there is neither.
    virtual MatchStatistics statsOfMatch(int32_t matchIndex);
    // The statistics of the fifteen keys, in display order; other keys are left out.
    virtual MatchStatistics sortStatsKey(const MatchStatistics& statistics);
    virtual pf::Ref<pf::Picture> symbolForStatType(const pf::String& statKey,
                                                   const pf::String& size);
    // Starts reading the symbols the match's detail shows (its events' and statistics' and, with
    // line-ups, the roles', in both sizes) on a thread of their own, so that the window's thread
    // finds them read when it builds the detail. Nothing for a match without events or line-ups.
    void readSymbolsOfMatchAhead(int32_t matchIndex);

protected:
    // A match record's entry in its stored type: Boolean, Date (at offset 0), Double, Int32,
    // String or the plistDict of a container; nil for no such match or key, or another type.
    virtual pf::Variant dataOfMatch(int32_t matchIndex, const pf::String& key);

private:
    friend struct AppQueriesProbe;

    // Builds byDateIndex and byStageIndex over the schedule's matches (at most 31).
    void buildIndexes();
    // The last group-stage match index of the format.
    int32_t lastGroupMatchIndex() const;

private:
    friend struct AppProbe;

    // Start-up steps.
    void setStartValues();
    // Every preference field at its start value (the preferences' table holds them).
    void setPreferenceStartValues();
    // The language a start falls back to.
    static pf::String startLanguageId();
    // False when the data folder cannot be had, another running program has it, or its kept lock
    // file cannot hold the lock: one message has named the folder and the cause.
    bool prepareDataFolder();
    // False when the data folder is gone or cannot be written: nothing was loaded and the start
    // ends.
    bool loadData();
    void loadStartLanguage();
    void showMainWindow();

    // Tournament data.
    void loadMatchesData();

    // Languages.
    void setLocalizationData();

    // Results file and download.
    bool updateAppDataWithResultFileName(const pf::String& fileName);
    // The trees of a checked results document become the ones in use.
    void useResultsDocument(plist& doc);
    bool writeDefaultResultsData();
    void loadResultsData();
    // The default results in use without writing "results.xml" (a file there stays untouched).
    void loadDefaultResultsInMemory();
    // The default results read from a fresh copy beside "results.xml" and put in use: the copy,
    // or nil when it could not be written or read (said so).
    pf::Ref<pf::FolderItem> useDefaultResultsCopy();
    // The disk work the start leaves until its window has painted, so that the first paint waits
    // for no flush and no removal: the write probe goes; the copy of the default results the
    // start used goes, and the default results are written as "results.xml", unless a file stands
    // at the name by then (a reset or a download wrote one). At once without a window; at the
    // latest at the quit. Nothing when none waits.
    void finishStartFiles();
    // What the disk worker made of a download: its rewriting on the disk, or why not (`error`,
    // the system's code of a write that failed; `refusal`, what the user can act on).
    struct Rewriting {
        pf::Ref<pf::FolderItem> temp;
        int error = 0;
        DownloadRefusal refusal;
    };
    // Its rewriting, on the disk as `temp`, read, checked and put in place.
    void useRewrittenDownload(const pf::Ref<pf::FolderItem>& temp,
                              const std::function<void(bool)>& then);
    // The download read in the encoding it names and laid out one element per line in UTF-8, up
    // to its root element's end, into a fresh file beside `named`, put on the disk (on the disk
    // worker: nothing of the application object is used).
    static void rewriteOnDisk(pf::FolderItem& source, const pf::FolderItem& named,
                              Rewriting& outcome);
    // False when the download is refused (`refusal` says why where the user can act).
    static bool rewriteDownload(pf::TextInputStream& in, pf::TextOutputStream& out,
                                DownloadRefusal& refusal);
    static bool rewriteDownloadLines(pf::TextInputStream& in, pf::TextOutputStream& out);
    // The lines of a download laid out one element per line: the pieces, in order.
    static std::vector<std::string> rewriteResultsLines(std::vector<std::string> lines);
    // One line of it, each piece handed to `piece` as it is cut (the line's closing tags may be
    // rewritten in place). A CDATA section's text is never cut: `inCdata` says whether the line
    // starts inside one, and is left saying whether it ends inside one.
    static void rewriteResultsLine(std::string& line, bool& inCdata,
                                   const std::function<void(std::string_view)>& piece);

    // Every ending but a lost display: the main window's close, or closeApplication without one;
    // during the start, the start ends.
    void endProgram();

    // Preferences: the password in the secret store.
    // After an answer of the store or its time limit: the file is saved again when what it says
    // of the store changed, and the watch runs.
    void proxyPasswordStoreChanged();
    bool proxySet() const;
    // A password found in clear in the file: into the store, and blanked in the file.
    void moveClearPasswordToStore(const pf::Ref<pf::FolderItem>& file);

    // Documents and nodes.
    // An empty node (dictionary or array) that belongs to no tree.
    static pf::Ref<plistDict> emptyNode(bool array);
    // Every data tree an empty node.
    void makeEmptyTrees();
    // How a file's text is laid out: any way (downloaded, or edited by hand), or as the program
    // writes it (its embedded data).
    enum class Layout { Any, Own };
    // Reads a property-list file of the data folder. Anything but a regular file of at most
    // `maxBytes` is not opened: it reads as a document that is no property list. A file of any
    // layout is laid out one element per line first (plistNormaliser).
    static pf::Ref<plist> readDocument(const pf::Ref<pf::FolderItem>& file,
                                       int64_t maxBytes = AppConfig::kMaxResultsBytes,
                                       Layout layout = Layout::Any);
    static bool hasEntryOfType(plistDict& node, const char* key, const char* type);
    // A document read without error, whole, and in a form the reader takes as written.
    static bool readAsWritten(plist& doc);
    // A results file the queries can work on.
    static bool isResultsDocument(plist& doc);
    static bool isLanguageDocument(plist& doc);
    // Commas stand for line breaks in embedded texts; Base64 decoding skips them.
    static std::string decodeEmbedded(const pf::String& base64);

    // Files of the data folder.
    bool dataFolderExists() const;
    // The named file of the data folder, the folder resolved afresh; nil without a data folder.
    pf::Ref<pf::FolderItem> dataFile(const pf::String& name) const;
    // Decodes an embedded text into a transient file: a fresh file named after `name` (a stale
    // regular file of that name is removed first). Nil when it could not be written whole.
    pf::Ref<pf::FolderItem> writeTransientFile(const pf::String& name, const pf::String& base64);
    // The same into a fresh file beside `name`, whatever stands at the name (left as it is),
    // with the permission bits `mode` less the user's mask.
    pf::Ref<pf::FolderItem> writeFreshCopy(const pf::String& name, const pf::String& base64,
                                           unsigned mode = 0600);
    // Removes the file on the disk worker: nothing waits for a removal.
    static void removeLater(const pf::Ref<pf::FolderItem>& file);
    // 0 when the data folder takes a new file of the size the start-up needs; else why not (an
    // error code: ENOSPC for a full disk). The file made to find out stays until
    // finishStartFiles.
    int dataFolderWriteError();
    // The names of the files the program writes in the data folder, and the length of the longest
    // name it gives a copy of one (fresh or set aside).
    std::vector<pf::String> workFileNames() const;
    std::size_t longestWorkFileName() const;
    // Removes the fresh copies of the work files (FolderItem::FreshName) that a run cut short
    // left in the folder.
    void removeLeftoverWorkFiles();
    // Suffix of the rewriting beside the download.
    static constexpr const char* kRewritingSuffix = ".temp";
    // The file that holds the data folder's lock where the folder itself takes none (NFS); kept
    // from run to run, never removed.
    static constexpr const char* kLockFileName = ".lock";
    // A loader's message box.
    void reportLoadFailure(const char* text) const;
    // The message box for a data file that exists and cannot be read (the document read from
    // it says why): its path and the reason, then `consequence` when given.
    void reportUnreadableFile(const pf::FolderItem& file, const plist& doc,
                              const char* consequence = nullptr) const;
    // The same for a preferences file that could not be saved, once a run.
    void reportUnsavedPreferences(const pf::FolderItem& file, int error);
    // The message box for a data file saved in place that the disk did not confirm (`error`, the
    // system's code; nothing for 0): a power cut may bring the old file back. Once a run.
    void reportUnconfirmedSave(const pf::FolderItem& file, int error);
    // Moves the file aside under its name with ".bad" appended, or ".bad.2", ".bad.3", ... when
    // earlier copies have those names (never replacing one). False when it could not be moved: it
    // stays where it stands. The preferences file goes without its proxy password in clear: the
    // password's values are emptied first (the file replaced in one step by a copy that holds the
    // rest as it was; when that fails, it stays as it was and where it stands); where they cannot
    // be told for sure, it goes as it is and a message says the copy may hold the password.
    bool setAside(const pf::Ref<pf::FolderItem>& file);
    // Moves `file` as it is under a name aside made from `original`'s, as setAside names it: the
    // file as it stands aside, nil when it could not be moved (file->LastErrorCode() says why).
    pf::Ref<pf::FolderItem> moveAside(const pf::Ref<pf::FolderItem>& file,
                                      const pf::FolderItem& original);
    // Whether the file is the preferences', the one file whose copies may hold a password.
    bool holdsProxyPassword(const pf::FolderItem& file) const;
    // A fresh file beside `file` (FolderItem::CreateFreshFile) holding `bytes`, owner-only and on
    // the disk. Nil when it could not be written whole (`error` says why; a disk without room
    // for it is told by file->LastErrorCode() too), nothing of it left.
    pf::Ref<pf::FolderItem> writeFreshBytes(const pf::Ref<pf::FolderItem>& file,
                                            std::string_view bytes, int& error);
    // The copy of a file that keepMisreadOriginal keeps, under a fresh name, owner-only and on the
    // disk: the file as it stands, or for the preferences without the proxy password's values;
    // where those cannot be told for sure, as it stands and `mayHoldPassword` set. Nil when it
    // could not be made (`error` says why).
    pf::Ref<pf::FolderItem> keptCopy(const pf::Ref<pf::FolderItem>& file, int& error,
                                     bool& mayHoldPassword);
    // A data file read whole whose text held strays (plist::strays: bytes that are no
    // characters of its encoding): a copy of the file as it stands is kept aside as a damaged
    // file is (keptCopy: the preferences' without the proxy password), and a message says so,
    // naming both. False when no copy could be kept: the message then says why and ends with
    // `unkept`, what becomes of the file; it must not be written over.
    bool keepMisreadOriginal(const pf::Ref<pf::FolderItem>& file, const plist& doc,
                             const char* unkept);
    // The same, then the file written again from what was read (UTF-8, declared so), so that it
    // reads as it was read this time. False when no copy could be kept or the file could not be
    // written (a message says why, ending with `unkept`): the file is as it was.
    bool rewriteMisreadFile(const pf::Ref<pf::FolderItem>& file, plist& doc, const char* unkept);

    // Held from the start on: one running program per data folder, so that none removes or
    // replaces the files another has under way (its download, its working copies).
    pf::FileLock dataFolderLock_;
    // The start ended with its message.
    bool startFailed_ = false;
    // What finishStartFiles does: the write probe's file, and with "results.xml" missing or set
    // aside, the copy of the default results the start used.
    pf::Ref<pf::FolderItem> writeProbe_;
    pf::Ref<pf::FolderItem> unstoredDefaultResults_;
    // Why the last download was refused (downloadRefusal()).
    DownloadRefusal downloadRefusal_;
    // The start is under way; a quit was asked for meanwhile (a signal during its message).
    bool starting_ = false;
    bool quitAsked_ = false;
    // closeApplication ran: a save the store's answer asks for is made at once.
    bool closing_ = false;
    MainWindowFactory mainWindowFactory_;
    // The main window the start-up opened; its bounds are saved while it is not closed.
    pf::Ref<pf::Window> mainWindow_;

    // The password in the secret store, and what the file says of the store.
    ProxyPasswordKeeper proxyPassword_{
        pref_ProxyPassword,
        {.savePending = [this] { return preferencesSave_.pending(); },
         .changed = [this] { proxyPasswordStoreChanged(); }}};
    std::function<void()> watchProxyPasswordStore_;
    // The main window's bounds as it last reported them or a save last saw them while it was
    // open: a save after it closed, or after the display went, writes them.
    struct WindowBounds {
        int32_t top, left, width, height;
        bool operator==(const WindowBounds&) const = default;
    };
    std::optional<WindowBounds> lastWindowBounds_;
    // The bounds the file holds, as far as this run knows.
    std::optional<WindowBounds> savedWindowBounds_;
    // The preferences document written over the file: its bytes made here, written on the disk
    // worker after the saves asked for before.
    void writePreferences(const pf::Ref<pf::FolderItem>& file, plist& doc, bool storeMayHoldAnother,
                          const WindowBounds& bounds);
    // The display is gone: no window is asked for its bounds any more.
    bool displayLost_ = false;
    // The preferences file could not be read at the start: it stays as it is this run.
    bool keepPreferencesFile_ = false;
    // The saves of the preferences asked for this run: the last one's number.
    uint64_t preferencesSavesAsked_ = 0;
    // A save of the preferences failed this run, and said so.
    bool preferencesUnsavedReported_ = false;
    // A save the disk did not confirm was told this run.
    bool unconfirmedSaveReported_ = false;
    // The write of the preferences, a quiet time after the last change.
    pf::IdleTask preferencesSave_{[this] { savePreferences(); },
                                  AppConfig::kPreferencesSaveQuietMs};
};

// The running application object; NilObjectException when there is none.
class App& App();
