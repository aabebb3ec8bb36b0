#!/bin/sh
# Stands in for the host tool: canned replies by address. Every run appends its arguments,
# one line per run, to the file named by HOST_FIXTURE_LOG.
if [ -n "$HOST_FIXTURE_LOG" ]; then
  printf '%s\n' "$*" >> "$HOST_FIXTURE_LOG"
fi
case "$1" in
  1.2.3.4)
    echo "4.3.2.1.in-addr.arpa domain name pointer one.example.com." ;;
  5.6.7.8)
    echo "8.7.6.5.in-addr.arpa domain name pointer first.example.com."
    echo "8.7.6.5.in-addr.arpa domain name pointer second.example.com." ;;
  9.9.9.9)
    echo "Host 9.9.9.9.in-addr.arpa. not found: 3(NXDOMAIN)"
    exit 1 ;;
  10.0.0.1)
    echo "garbage from a confused tool" ;;
  10.0.0.2)
    printf '  2.0.0.10.in-addr.arpa domain name pointer nodot\r\n\n' ;;
  10.0.0.3)
    ;;
  10.0.0.4)
    sleep 5 ;;
  2001:db8::1)
    echo "1.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.8.b.d.0.1.0.0.2.ip6.arpa domain name pointer six.example.net." ;;
  *)
    echo "Host $1 not found: 3(NXDOMAIN)"
    exit 1 ;;
esac
