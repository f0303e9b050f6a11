#include "doc/RecentFileList.h"

#include "base/SettingsStore.h"

#include <gtest/gtest.h>

namespace mrv {
namespace {

using Names = std::vector<std::string>;

TEST(RecentFileListTest, KeepsTheLastFourNewestFirstEachOnce)
{
    RecentFileList list;
    for (const char* name : {"/a.db", "/b.db", "/c.db", "/a.db", "/d.db", "/e.db"})
        list.Add(name);
    EXPECT_EQ(list.Names(), (Names{"/e.db", "/d.db", "/a.db", "/c.db"}));
    list.Remove("/a.db");
    EXPECT_EQ(list.Names(), (Names{"/e.db", "/d.db", "/c.db"}));
}

TEST(RecentFileListTest, AServerIsKeptWithoutItsPassword)
{
    RecentFileList list;
    list.Add("postgresql://ann:secret@db.example:5432/office");
    list.Add("postgresql://ann@db.example:5432/office"); // the same database
    EXPECT_EQ(list.Names(), Names{"postgresql://ann@db.example:5432/office"});

    // Nor does one typed into the profile by hand survive a start.
    MemorySettingsStore store;
    store.PutString("Recent File List", "File1", "/x.db");
    store.PutString("Recent File List", "File3", "postgresql://bob:pw@host/meters");
    list.Load(store);
    EXPECT_EQ(list.Names(), (Names{"/x.db", "postgresql://bob@host/meters"}));
    list.Save(store);
    EXPECT_EQ(store.GetString("Recent File List", "File2", "?"), "postgresql://bob@host/meters");
    EXPECT_EQ(store.GetString("Recent File List", "File3", "?"), "");
}

} // namespace
} // namespace mrv
