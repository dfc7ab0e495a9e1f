/*
 * Checks that a mount table yields only its SMB and NFS shares, in table order, each split into
 * server, share name and mount point.
 */
#include "platform/network_shares.h"

#include <gtest/gtest.h>

TEST(NetworkShares, MountTableGivesTheSmbAndNfsSharesInOrder) {
    const std::string table =
        "/dev/vda / ext4 rw,relatime 0 0\n"
        "//nas1/Sim /mnt/sim cifs rw,vers=3.0 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n"
        "filer:/export/cockpit/displays /srv/cockpit nfs4 rw 0 0\n"
        "//nas1/My\\040Share/sub /mnt/my\\040share cifs rw 0 0\n"
        "//nas1/c$ /mnt/c smb3 rw 0 0\n"
        "broken\n"
        "//nas2 /mnt/bare cifs rw 0 0\n";
    const auto shares = ParseNetworkShares(table);
    // Four of the eight lines count: ext4 and tmpfs are not shares, and broken and //nas2, which
    // names no share, are skipped. \040 becomes a space and the share path's slashes become
    // backslashes.
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_EQ(shares[0].server, "nas1");
    EXPECT_EQ(shares[0].name, "Sim");
    EXPECT_EQ(shares[0].mountPoint, "/mnt/sim");
    EXPECT_EQ(shares[1].server, "filer");
    EXPECT_EQ(shares[1].name, "export\\cockpit\\displays");
    EXPECT_EQ(shares[2].name, "My Share\\sub");
    EXPECT_EQ(shares[2].mountPoint, "/mnt/my share");
    EXPECT_EQ(shares[3].name, "c$");
}
