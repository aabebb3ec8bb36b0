"""A loopback FTP server for tests: serves one folder read-only and prints its port.

Usage: ftp_server.py ROOT USER PASSWORD [BYTES_PER_SECOND | stall]
A positive BYTES_PER_SECOND throttles every download to about that speed; "stall" sends the
first burst of every download and then nothing more.
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class StallingDTPHandler(ThrottledDTPHandler):
    write_limit = 16384

    def _throttle_bandwidth(self, len_chunk, max_speed):
        # Leave the event loop for good: no further byte is sent.
        self.del_channel()


def main():
    root, user, password = sys.argv[1:4]
    mode = sys.argv[4] if len(sys.argv) > 4 else "0"
    rate = 0 if mode == "stall" else int(mode)
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elr")
    handler = FTPHandler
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
