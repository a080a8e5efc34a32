#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Dictionary.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/gui/Application.h"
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

    // Start values, data folder, preferences, tournament data, language, results; then the main
    // window, hidden, placed at the stored bounds and shown.
    void Event_Open() override;
    // Saves the preferences, deletes the transient files and quits.
    virtual void closeApplication();

    // ---- Languages ---------------------------------------------------------------------------

    // Makes the language current. An identifier outside the table changes nothing; a file that
    // cannot be written or read leaves the previous language current and the identifier as it was.
    virtual void loadLocalizationData(const pf::String& languageId);
    // The current language's text of the key, or the key itself when it has none.
    virtual pf::String getLocalizedString(const pf::String& key);

    // ---- Results file ------------------------------------------------------------------------

    // Deletes the transient files ("matches.xml", "language.xml", the download).
    virtual void cleanUpFiles();
    // Writes the default results over "results.xml" and loads them.
    virtual void resetResultsData();

    // ---- Results download ----------------------------------------------------------------------

    // The results file's address on a mirror drawn at random (the first two times in five).
    virtual pf::String getUpdateUrl();
    // The download target "Results_01.plist" in the data folder; nil without a data folder.
    virtual pf::Ref<pf::FolderItem> getDownloadedResultsFile();
    // Rewrites the download one element per line, checks it and puts it in place of
    // "results.xml", then loads it. False (the stored results untouched) for a missing, binary,
    // oversized or invalid download. The download is gone afterwards either way.
    virtual bool loadDownloadedResultsData();
    virtual void deleteDownloadedResultsData();

    // ---- Preferences -------------------------------------------------------------------------

    virtual void loadPreferences();
    virtual void savePreferences();
    // The window calls this whenever it has changed a preference field: saves at once.
    virtual void preferenceChanged();

  private:
    friend struct AppProbe;

    // Start-up steps.
    void setStartValues();
    void prepareDataFolder();
    void loadData();
    void loadStartLanguage();
    void showMainWindow();

    // Tournament data.
    void loadMatchesData();

    // Languages.
    void setLocalizationData();

    // Results file and download.
    bool updateAppDataWithResultFileName(const pf::String& fileName);
    bool writeDefaultResultsData();
    void loadResultsData();
    bool preProcessResultsData(const pf::String& sourceName, const pf::String& targetName);
    // One line of a download laid out one element per line: the pieces, in order.
    static std::vector<std::string> rewriteResultsLine(std::string line);

    // Preferences: the password in the secret store.
    void readProxyPasswordFromStore();
    void storeProxyPassword();

    // Files of the data folder.
    bool dataFolderExists() const;
    // The named file of the data folder, the folder resolved afresh; nil without a data folder.
    pf::Ref<pf::FolderItem> dataFile(const pf::String& name) const;
    // Decodes an embedded text into a transient file, removing a stale one first; false when the
    // file could not be written whole.
    bool writeTransientFile(const pf::String& name, const pf::String& base64);
    // Moves the file aside under its name with ".bad" appended (replacing an older one).
    void setAside(const pf::Ref<pf::FolderItem>& file);

    // The proxy password as the secret store holds it (as far as this run knows).
    pf::String storedProxyPassword_;
    // The store failed once this run: the password lives for the session only.
    bool secretStoreFailed_ = false;
};

// The running application object; NilObjectException when there is none.
class App& App();
