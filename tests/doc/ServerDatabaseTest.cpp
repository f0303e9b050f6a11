// Open Server Database: the form's checks, the profile that never keeps a password, and the
// document opening a database on the test server (offering the tables to an empty one).
#include "db/MeterDatabase.h"
#include "db/Schema.h"
#include "db/DatabaseBackend.h"
#include "db/RecordSetWrapper.h"
#include "doc/CMrvDoc.h"
#include "doc/EnergyImport.h"
#include "doc/QtSettingsStore.h"
#include "doc/ServerDatabaseForm.h"

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <fstream>
#include <optional>
#include <thread>
#include <iterator>

namespace mrv {
namespace {

using test::Engine;
using test::ScriptedPrompter;
using test::TempDir;
using ::testing::ElementsAre;

TEST(ServerDatabaseForm, EachFieldIsCheckedBeforeUse)
{
    const struct {
        const char* name;
        ServerDatabaseFields fields;
        std::string refusedField; // empty: accepted
    } cases[] = {
        {"all given", {"db.office", "5432", "meters", "anna"}, ""},
        {"default port and login user", {"db.office", "", "meters", ""}, ""},
        {"port 1 and 65535", {"h", "65535", "m", ""}, ""},
        {"no host", {"  ", "5432", "meters", "anna"}, "Host"},
        {"port 0", {"h", "0", "m", ""}, "Port"},
        {"port 65536", {"h", "65536", "m", ""}, "Port"},
        {"port with a sign", {"h", "+80", "m", ""}, "Port"},
        {"port not a number", {"h", "54x", "m", ""}, "Port"},
        {"no database", {"h", "5432", "", "anna"}, "Database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = CheckServerDatabaseFields(c.fields);
        EXPECT_EQ(refusal ? refusal->field : "", c.refusedField);
        if (refusal) {
            EXPECT_EQ(refusal->text.rfind(c.refusedField + ": ", 0), 0u) << refusal->text;
        }
    }
    EXPECT_EQ((ServerDatabaseFields{" db ", "5433", "meters", "anna"}).ConnectString(),
              "postgresql://anna@db:5433/meters");
}

TEST(ServerDatabaseForm, FieldsComeBackFromTheRememberedName)
{
    const auto f = ServerDatabaseFields::From("postgresql://anna@db.office:5433/meters");
    EXPECT_EQ(f.host, "db.office");
    EXPECT_EQ(f.port, "5433");
    EXPECT_EQ(f.database, "meters");
    EXPECT_EQ(f.user, "anna");
    const auto file = ServerDatabaseFields::From("/data/inst.db");
    EXPECT_EQ(file.host, "localhost");
    EXPECT_EQ(file.port, "5432");
    EXPECT_EQ(file.database, "");
}

TEST(ServerDatabaseForm, TheProfileNeverKeepsAPassword)
{
    TempDir dir;
    ScriptedPrompter prompter;
    const std::string ini = dir.File("profile.ini");
    {
        QtSettingsStore store(QString::fromStdString(ini));
        CMrvDoc doc(store, prompter, dir.File("mrv003e"));
        doc.LoadSettings();
        doc.m_dbName = "postgresql://anna:s3cret@db.office:5433/meters";
        doc.m_dbEnergy = "DRIVER={PostgreSQL};SERVER=db;DATABASE=energy;UID=bob;PWD=s3cret";
        doc.m_dbTest = "/data/testmeter.db";
    }
    std::ifstream in(ini);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    QtSettingsStore store(QString::fromStdString(ini));
    EXPECT_EQ(store.GetString("file", "dbname", ""), "postgresql://anna@db.office:5433/meters");
    EXPECT_EQ(store.GetString("file", "dbenergy", ""), "postgresql://bob@db/energy");
    EXPECT_EQ(store.GetString("file", "dbtest", ""), "/data/testmeter.db");
}

class ServerDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = test::EngineUnavailable(Engine::Postgres); !why.empty())
            GTEST_SKIP() << why;
        server.emplace(Engine::Postgres, "office");
        ASSERT_TRUE(ServerUrlFields(server->Name(), fields));
    }
    static bool ServerUrlFields(const std::string& url, ServerDatabaseFields& f)
    {
        f = ServerDatabaseFields::From(url);
        return !f.database.empty();
    }

    TempDir dir;
    ScriptedPrompter prompter;
    QtSettingsStore store{QString::fromStdString(dir.File("profile.ini"))};
    std::optional<test::TestDatabase> server;
    ServerDatabaseFields fields;
};

TEST_F(ServerDocTest, AnEmptyServerDatabaseIsOfferedItsTablesAndRemembered)
{
    CMrvDoc doc(store, prompter, dir.File("bin/mrv003e"));
    doc.LoadSettings();
    prompter.answers = {MsgAnswer::No};
    EXPECT_EQ(doc.OnOpenServerDatabase(fields), 0);
    EXPECT_THAT(prompter.Texts(),
                ElementsAre("This database lacks the installation tables.\nCreate them now?"));
    EXPECT_EQ(prompter.messages[0].caption, "Open Server Database");
    EXPECT_TRUE(server->Columns("land").empty()); // nothing made without the user's yes
    EXPECT_EQ(doc.IsDatabaseOpen(), 0);

    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    ASSERT_EQ(doc.OnOpenServerDatabase(fields), 1);
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(doc.IsDatabaseOpen(), 1);
    EXPECT_EQ(doc.m_dbName, fields.ConnectString());
    EXPECT_FALSE(doc.CanOpenDatabase());

    // The view's edits go to the server, and the next open loads them without a question.
    ASSERT_EQ(doc.GetDatabase().InsertHhu({4, "on the server"}), 1);
    doc.OnCloseDatabase();
    prompter.messages.clear();
    ASSERT_EQ(doc.OnOpenServerDatabase(ServerDatabaseFields::From(doc.m_dbName)), 1);
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(doc.Hhus().size(), 1u);
    EXPECT_EQ(doc.Hhus()[0].description, "on the server");
    EXPECT_EQ(doc.m_maxHhuId, 4);
}

TEST_F(ServerDocTest, AServerThatCannotBeReachedIsReportedAndNothingChanges)
{
    CMrvDoc doc(store, prompter, dir.File("bin/mrv003e"));
    doc.LoadSettings();
    doc.m_dbName = "/previous.db";
    ServerDatabaseFields wrong = fields;
    wrong.database = "no_such_database";
    EXPECT_EQ(doc.OnOpenServerDatabase(wrong), 0);
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_NE(prompter.messages[0].text.find("\"no_such_database\" does not exist"),
              std::string::npos)
        << prompter.messages[0].text;
    EXPECT_EQ(prompter.messages[1].text, "Can't Open This Database!");
    EXPECT_EQ(doc.m_dbName, "/previous.db");
    EXPECT_EQ(doc.IsDatabaseOpen(), 0);
}

TEST_F(ServerDocTest, TheTestDatabaseCanLiveOnTheServer)
{
    CMrvDoc doc(store, prompter, dir.File("bin/mrv003e"));
    doc.LoadSettings();
    doc.m_dbTest = server->Name();
    ASSERT_EQ(doc.OpenTestDatabase(), 1);
    ASSERT_EQ(doc.GetDatabase().SaveTest({"0011", "ok", "", "", "", "", "", ""}), 1);
    doc.CloseTestDatabase();
    EXPECT_EQ(server->Query("select 表号, 结论 from test"), (test::Rows{{"0011", "ok"}}));
    EXPECT_FALSE(std::filesystem::exists(doc.TestDatabasePath()));
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
} // namespace mrv

namespace mrv {
namespace {

std::string Joined(const ScriptedPrompter& prompter)
{
    std::string all;
    for (const std::string& t : prompter.Texts())
        all += t + " | ";
    return all;
}

// An office server: the owner makes the energy database once, clerks import with their own
// logins, several at once.
class OfficeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = test::EngineUnavailable(Engine::Postgres); !why.empty())
            GTEST_SKIP() << why;
        clerk = test::TestServer()->clerk;
        if (clerk.empty())
            GTEST_SKIP() << "the test server has no clerk role (MRV_PG_CLERK)";
        energy.emplace(Engine::Postgres, "office");
    }
    // What the README tells the owner to grant a clerk.
    void GrantClerk()
    {
        for (const std::string& sql :
             {"grant select, insert on energy to " + clerk,
              "grant usage on sequence energy_rowid_seq to " + clerk,
              "grant select, insert, update on imported_file to " + clerk})
            ASSERT_TRUE(energy->Query(sql).empty()) << sql << ": " << energy->Query(sql)[0][0];
    }
    static ReadingRecord Read(const std::string& id2)
    {
        ReadingRecord r;
        r.meterId2 = id2;
        r.status = 1;
        r.energy = {10, 1, 2, 3, 0};
        r.readDate = {0x05, 0x12, 0x26};
        return r;
    }
    std::string clerk;
    std::optional<test::TestDatabase> energy;
};

TEST_F(OfficeServerTest, AClerkWithInsertAndSelectRightsImports)
{
    ScriptedPrompter owner;
    ASSERT_EQ(CreateEnergySchema(energy->Name(), owner), 1);
    GrantClerk();

    // The clerk's import makes sure of the tables first, as every import does: nothing to
    // create, so nothing that needs the owner's rights.
    ScriptedPrompter prompter;
    const std::string name = energy->NameAs(clerk);
    ASSERT_EQ(CreateEnergySchema(name, prompter), 1) << Joined(prompter);
    MeterDatabase db(prompter);
    ASSERT_EQ(db.OpenEnergy(ConnectStringFor(name)), 1);
    ImportOptions options;
    options.file = MeterDatabase::ImportedFile{"c0ffee", "0003.dbf", "0003", "26-12-05", 0,
                                               "2026-12-10 10:00:00", clerk, 1};
    EXPECT_EQ(ImportDataFile({Read("A"), Read("B")}, db, prompter, options).stored, 2);
    options.again = true;
    EXPECT_EQ(ImportDataFile({Read("A"), Read("B")}, db, prompter, options).stored, 2);
    EXPECT_EQ(energy->Query("select count(*) from energy").at(0).at(0), "4");
    EXPECT_EQ(energy->Query("select times, imported_by from imported_file").at(0),
              (std::vector<std::string>{"2", clerk}));
    for (const auto& m : prompter.messages)
        EXPECT_EQ(m.text.find("must be owner"), std::string::npos) << m.text;
}

TEST_F(OfficeServerTest, InitdbOfTheEnergyDatabaseCompletesAnOlderOne)
{
    // An energy table of an earlier version: no table of imported files yet.
    energy->Query("create table energy(datestr text, meter_num text, dbk0 double precision, "
                  "dbk1 double precision, dbk2 double precision, dbk double precision, dbkp0 "
                  "double precision, dbkp1 double precision, dbkp2 double precision, dbkp "
                  "double precision, rowid bigserial)");
    ScriptedPrompter owner;
    ASSERT_EQ(CreateEnergySchema(energy->Name(), owner), 1);
    EXPECT_EQ(energy->Columns("imported_file").front(), "file_hash");
}

TEST_F(OfficeServerTest, TwoFirstImportsAtOnceBothSucceed)
{
    // Rounds on new databases, since the race is in the first creation of the tables.
    for (int round = 0; round < 4; ++round) {
        test::TestDatabase fresh(Engine::Postgres, "race");
        constexpr int kImports = 4;
        std::atomic<int> ready{0};
        std::vector<int> stored(kImports, -1);
        std::vector<std::string> reports(kImports);
        std::vector<std::thread> threads;
        for (int i = 0; i < kImports; ++i) {
            threads.emplace_back([&, i] {
                ScriptedPrompter prompter;
                ++ready;
                while (ready < kImports) {
                }
                if (CreateEnergySchema(fresh.Name(), prompter)) {
                    MeterDatabase db(prompter);
                    if (db.OpenEnergy(ConnectStringFor(fresh.Name())))
                        stored[i] = ImportReadings({Read("M" + std::to_string(i))}, db, prompter);
                }
                reports[i] = Joined(prompter);
            });
        }
        for (std::thread& t : threads)
            t.join();
        for (int i = 0; i < kImports; ++i)
            EXPECT_EQ(stored[i], 1) << "round " << round << ": " << reports[i];
        EXPECT_EQ(fresh.Query("select count(*) from energy").at(0).at(0),
                  std::to_string(kImports));
    }
}

TEST_F(OfficeServerTest, EveryConnectionHasAStatementLimit)
{
    ScriptedPrompter prompter;
    RecordSetWrapper set(prompter);
    ASSERT_EQ(set.Connect(energy->Connect(), "", ""), 1);
    ASSERT_EQ(set.OpenSet("select current_setting('statement_timeout')",
                         RecordSetWrapper::kCommandText), 1);
    ASSERT_EQ(set.Bind(1), 1);
    EXPECT_EQ(set.TextAt(1, 20), "1min");
}

} // namespace
} // namespace mrv
