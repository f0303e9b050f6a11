// Open Server Database: the form's checks, the profile that never keeps a password, and the
// document opening a database on the test server (offering the tables to an empty one).
#include "db/MeterDatabase.h"
#include "db/Schema.h"
#include "doc/CMrvDoc.h"
#include "doc/QtSettingsStore.h"
#include "doc/ServerDatabaseForm.h"

#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>

#include <fstream>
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
