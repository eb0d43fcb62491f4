#pragma once

namespace dao {

// Registers the database automation servers of this process under their
// ProgIDs: "DAO.DBEngine.36", "DAO.DBEngine.35", "ADODB.Connection" and
// "ADOX.Catalog". Calling it again is harmless.
void registerServers();

}  // namespace dao
