"""A test SMTP server that requires a login: port, Maildir, user, password,
and optionally a certificate and key file, which make it require STARTTLS
before the login."""
import ssl
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import AuthResult, LoginPassword

port, maildir, user, password = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
tls = {}
if len(sys.argv) > 6:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[5], sys.argv[6])
    tls = {"tls_context": context, "require_starttls": True}


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == user \
        and auth_data.password.decode() == password
    return AuthResult(success=ok)


controller = Controller(Mailbox(maildir), hostname="127.0.0.1", port=int(port), authenticator=authenticate,
                        auth_required=True, auth_require_tls=bool(tls), **tls)
controller.start()
print("ready", flush=True)
threading.Event().wait()
