"""A loopback FTP server for tests: serves one folder read-only and prints its port.

Usage: ftp_server.py ROOT USER PASSWORD [BYTES_PER_SECOND | stall | tls:CERTFILE
                                          | endless:NAME_LENGTH:COUNT | trickle]
A positive BYTES_PER_SECOND throttles every download to about that speed; "stall" sends the
first burst of every download and then nothing more; "tls:CERTFILE" speaks implicit TLS (as an
"ftps://" address expects) with a new self-signed certificate for 127.0.0.1 written to CERTFILE.
"endless:NAME_LENGTH:COUNT" answers every name listing with COUNT names of that length, as fast
as the client takes them; "trickle" sends names without end, a few bytes a second. Every such
listing stops by itself after COUNT (at most ENDLESS_NAMES) names or ENDLESS_SECONDS seconds.
"""
import logging
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class StallingDTPHandler(ThrottledDTPHandler):
    write_limit = 16384

    def _throttle_bandwidth(self, len_chunk, max_speed):
        # Leave the event loop for good: no further byte is sent.
        self.del_channel()


ENDLESS_NAMES = 5000000
ENDLESS_SECONDS = 60
TRICKLE_BYTES_PER_SECOND = 4


class EndlessNames:
    """A producer of numbered names of one length, one a line, that stops only at its bounds."""

    def __init__(self, length, names):
        self.length = max(length, 8)
        self.names = min(names, ENDLESS_NAMES)
        self.count = 0
        self.until = time.monotonic() + ENDLESS_SECONDS

    def more(self):
        if self.count >= self.names or time.monotonic() > self.until:
            return b""
        lines = []
        for _ in range(min(1000, self.names - self.count)):
            self.count += 1
            lines.append(str(self.count).rjust(self.length, "n").encode() + b"\r\n")
        return b"".join(lines)


class TricklingDTPHandler(ThrottledDTPHandler):
    write_limit = TRICKLE_BYTES_PER_SECOND


def endless_listing_handler(length, names):
    class EndlessListingHandler(FTPHandler):
        def ftp_NLST(self, path):
            self.push_dtp_data(EndlessNames(length, names), isproducer=True, cmd="NLST")
            return path

    return EndlessListingHandler


def make_certificate(path):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    with open(path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


def implicit_tls_handler(certfile):
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class EagerTLSDTPHandler(TLS_DTPHandler):
        # Clients may start the data connection's handshake before the transfer command;
        # pyftpdlib would take that early input for a disconnection.
        def __init__(self, sock, cmd_channel):
            super().__init__(sock, cmd_channel)
            if self._ssl_accepting:
                self._ssl_want_read = True

        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            return self.receive

    class ImplicitTLSHandler(TLS_FTPHandler):
        def handle(self):
            # The handshake comes first; the greeting follows it.
            self.secure_connection(self.ssl_context)

        def handle_ssl_established(self):
            TLS_FTPHandler.handle(self)

    ImplicitTLSHandler.certfile = certfile
    ImplicitTLSHandler.dtp_handler = EagerTLSDTPHandler
    return ImplicitTLSHandler


def main():
    root, user, password = sys.argv[1:4]
    mode = sys.argv[4] if len(sys.argv) > 4 else "0"
    rate = int(mode) if mode.isdigit() else 0
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    handler = FTPHandler
    if mode.startswith("tls:"):
        make_certificate(mode[4:])
        handler = implicit_tls_handler(mode[4:])
    elif mode.startswith("endless:"):
        length, names = mode[8:].split(":")
        handler = endless_listing_handler(int(length), int(names))
    elif mode == "trickle":
        handler = endless_listing_handler(20, ENDLESS_NAMES)
        handler.dtp_handler = TricklingDTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0  # answer a wrong password at once
    if rate > 0:
        dtp = ThrottledDTPHandler
        dtp.write_limit = rate
        handler.dtp_handler = dtp
    elif mode == "stall":
        handler.dtp_handler = StallingDTPHandler
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
