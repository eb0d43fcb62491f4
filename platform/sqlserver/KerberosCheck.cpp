#include "platform/sqlserver/KerberosCheck.h"

#include <gssapi/gssapi.h>
#include <gssapi/gssapi_krb5.h>
#include <netdb.h>

#include <QByteArray>
#include <QStringList>
#include <cstring>

namespace sqlserver {

namespace {

// The texts GSSAPI gives for a status pair, major first.
QString gssReason(OM_uint32 major, OM_uint32 minor) {
    QStringList parts;
    auto append = [&parts](OM_uint32 code, int type) {
        OM_uint32 context = 0;
        do {
            OM_uint32 status = 0;
            gss_buffer_desc text = GSS_C_EMPTY_BUFFER;
            if (gss_display_status(&status, code, type, GSS_C_NO_OID, &context, &text) !=
                GSS_S_COMPLETE)
                break;
            const QString part =
                QString::fromUtf8(static_cast<const char*>(text.value), int(text.length)).trimmed();
            gss_release_buffer(&status, &text);
            if (!part.isEmpty() && !parts.contains(part)) parts.append(part);
        } while (context != 0);
    };
    append(major, GSS_C_GSS_CODE);
    if (minor != 0) append(minor, GSS_C_MECH_CODE);
    return parts.join(QStringLiteral(": "));
}

class Credential {
public:
    ~Credential() {
        OM_uint32 minor = 0;
        if (handle != GSS_C_NO_CREDENTIAL) gss_release_cred(&minor, &handle);
    }
    gss_cred_id_t handle = GSS_C_NO_CREDENTIAL;
};

class Name {
public:
    ~Name() {
        OM_uint32 minor = 0;
        if (handle != GSS_C_NO_NAME) gss_release_name(&minor, &handle);
    }
    gss_name_t handle = GSS_C_NO_NAME;
};

class Context {
public:
    ~Context() {
        OM_uint32 minor = 0;
        if (handle != GSS_C_NO_CONTEXT) gss_delete_sec_context(&minor, &handle, GSS_C_NO_BUFFER);
        gss_release_buffer(&minor, &token);
    }
    gss_ctx_id_t handle = GSS_C_NO_CONTEXT;
    gss_buffer_desc token = GSS_C_EMPTY_BUFFER;
};

}  // namespace

QString KerberosCheck::servicePrincipal(const QString& host, int port) {
    QString name = host;
    if (!name.contains(QLatin1Char('.'))) {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_CANONNAME;
        addrinfo* found = nullptr;
        if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) == 0) {
            if (found->ai_canonname && std::strchr(found->ai_canonname, '.'))
                name = QString::fromUtf8(found->ai_canonname);
            freeaddrinfo(found);
        }
    }
    return QStringLiteral("MSSQLSvc/%1:%2").arg(name).arg(port);
}

QString KerberosCheck::problem(const SqlServerName& server) {
    OM_uint32 minor = 0;
    Credential credential;
    OM_uint32 major = gss_acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, GSS_C_NO_OID_SET,
                                       GSS_C_INITIATE, &credential.handle, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        return QStringLiteral("no Kerberos ticket (log in to the domain or run kinit first): ") +
               gssReason(major, minor);
    }

    // A named instance's port is looked up during the login itself.
    if (server.port() == 0 && !server.instance().isEmpty()) return {};
    QString host = server.host();
    if (host == QLatin1String(".") ||
        host.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        host = QStringLiteral("localhost");
    const QString principal =
        servicePrincipal(host, server.port() != 0 ? server.port() : kDefaultPort);
    QByteArray principalBytes = principal.toUtf8();
    gss_buffer_desc nameBuffer{static_cast<size_t>(principalBytes.size()), principalBytes.data()};
    Name target;
    major = gss_import_name(&minor, &nameBuffer, GSS_KRB5_NT_PRINCIPAL_NAME, &target.handle);
    if (GSS_ERROR(major)) {
        return QStringLiteral("the service principal %1 is not a valid name: %2")
            .arg(principal, gssReason(major, minor));
    }
    Context context;
    major = gss_init_sec_context(&minor, credential.handle, &context.handle, target.handle,
                                 GSS_C_NO_OID, GSS_C_MUTUAL_FLAG, 0, GSS_C_NO_CHANNEL_BINDINGS,
                                 GSS_C_NO_BUFFER, nullptr, &context.token, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        return QStringLiteral("no service principal %1 for this server in Kerberos: %2")
            .arg(principal, gssReason(major, minor));
    }
    return {};
}

}  // namespace sqlserver
