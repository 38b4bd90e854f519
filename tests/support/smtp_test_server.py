#!/usr/bin/python3
"""A loopback SMTP server for the e-mail tests and benchmark.

Prints the port it listens on (127.0.0.1, port 0) as the first line of
stdout. Every accepted message is written to --out as N.eml together with
N.json: the envelope and the message as Python's email package reads it
(From, To, Subject, body text, attachment file names). --stats gets one JSON
line each time the number of open connections or of messages being received
changes: the connections open now, the most ever open at once and the total
accepted; the DATA phases open now and the most ever open at once (a client
that waits for one reply before it goes on with its other connections never
gets this above 1).

--delay-ms holds every reply to the end of a message back that long, without
blocking the server's event loop: the other connections go on meanwhile.
"""

import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

state = {"open": 0, "max": 0, "total": 0, "messages": 0, "data_open": 0, "data_max": 0}


def write_stats(path):
    if not path:
        return
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(state, f)
    os.replace(tmp, path)


class CountingSMTP(SMTP):
    stats_path = None

    # STARTTLS hands the same connection over again as a TLS transport:
    # count each TCP connection once.
    counted = False

    def connection_made(self, transport):
        if not self.counted:
            self.counted = True
            state["open"] += 1
            state["total"] += 1
            state["max"] = max(state["max"], state["open"])
            write_stats(self.stats_path)
        super().connection_made(transport)

    def connection_lost(self, exc):
        if self.counted:
            self.counted = False
            state["open"] -= 1
            write_stats(self.stats_path)
        super().connection_lost(exc)


class Handler:
    def __init__(self, args):
        self.args = args
        self.refused = set(a.lower() for a in args.refuse.split(",") if a)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        state["data_open"] += 1
        state["data_max"] = max(state["data_max"], state["data_open"])
        write_stats(self.args.stats)
        try:
            return await self.receive(envelope)
        finally:
            # Also when the client goes away while we wait: the task is cancelled.
            state["data_open"] -= 1
            write_stats(self.args.stats)

    async def receive(self, envelope):
        if self.args.delay_ms:
            await asyncio.sleep(self.args.delay_ms / 1000.0)
        if self.args.out:
            state["messages"] += 1
            n = state["messages"]
            raw = envelope.original_content or envelope.content
            with open(os.path.join(self.args.out, "%d.eml" % n), "wb") as f:
                f.write(raw)
            msg = email.message_from_bytes(raw, policy=email.policy.default)
            body = msg.get_body(preferencelist=("html", "plain"))
            summary = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "from": str(msg["From"]),
                "to": str(msg["To"]),
                "subject": str(msg["Subject"]),
                "x_mailer": str(msg["X-Mailer"]),
                "body_type": body.get_content_type() if body else "",
                "body": body.get_content() if body else "",
                "attachments": [
                    {"name": part.get_filename(), "size": len(part.get_content())}
                    for part in msg.iter_attachments()
                ],
            }
            tmp = os.path.join(self.args.out, "%d.json.tmp" % n)
            with open(tmp, "w", encoding="utf-8") as f:
                json.dump(summary, f, ensure_ascii=False)
            os.replace(tmp, os.path.join(self.args.out, "%d.json" % n))
        return "250 2.0.0 Message accepted"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", default="")
    p.add_argument("--password", default="")
    p.add_argument("--out", default="")
    p.add_argument("--stats", default="")
    p.add_argument("--refuse", default="")
    p.add_argument("--delay-ms", type=int, default=0)
    args = p.parse_args()

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login.decode() == args.user and auth_data.password.decode() == args.password)
        return AuthResult(success=ok)

    CountingSMTP.stats_path = args.stats
    handler = Handler(args)

    def factory():
        return CountingSMTP(
            handler,
            hostname="velmira-test",
            tls_context=context,
            require_starttls=context is not None,
            authenticator=authenticator,
            auth_required=True,
            auth_require_tls=context is not None,
        )

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0, backlog=256))
    port = server.sockets[0].getsockname()[1]
    write_stats(args.stats)
    sys.stdout.write("%d\n" % port)
    sys.stdout.flush()
    loop.run_forever()


if __name__ == "__main__":
    main()
